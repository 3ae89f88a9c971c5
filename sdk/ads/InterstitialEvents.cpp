/*
 * Fills the callback record of an interstitial request. ResetCallbacks overwrites all four lists
 * with the global record's through InjectCallBacks, then adds the request's own callbacks, so one
 * record can serve request after request.
 */
#include "sdk/ads/InterstitialEvents.h"

namespace QuorvelSDKSlim
{

void InterstitialEvents::InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append)
{
    if (i_Append)
    {
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        ShownFailEvent.Append(i_Other.ShownFailEvent);
        return;
    }
    OpenEvent = i_Other.OpenEvent;
    CloseEvent = i_Other.CloseEvent;
    ShownEvent = i_Other.ShownEvent;
    ShownFailEvent = i_Other.ShownFailEvent;
}

void InterstitialEvents::ResetCallbacks(const InterstitialEvents& i_GlobalEvents,
                                        InterstitialShown i_InterstitialShown,
                                        InterstitialOpen i_InterstitialOpen,
                                        InterstitialClose i_InterstitialClose,
                                        InterstitialShownFail i_InterstitialShownFail,
                                        const std::string& i_PlacementId)
{
    // Has to come before the subscriptions: replacing the lists later would wipe the request's own
    // callbacks, and without it those of an earlier request on this record would be raised again.
    InjectCallBacks(i_GlobalEvents, false);
    ShownEvent.Subscribe(std::move(i_InterstitialShown));
    OpenEvent.Subscribe(std::move(i_InterstitialOpen));
    CloseEvent.Subscribe(std::move(i_InterstitialClose));
    ShownFailEvent.Subscribe(std::move(i_InterstitialShownFail));
    ApplyPlacement(PlacementId, i_PlacementId);
}

} // namespace QuorvelSDKSlim
