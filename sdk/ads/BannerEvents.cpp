/*
 * Fills the callback lists of a banner request, starting from a copy of the global record's lists
 * and adding the request's own callbacks after them.
 */
#include "sdk/ads/BannerEvents.h"

namespace QuorvelSDKSlim
{

void BannerEvents::InjectCallBacks(const BannerEvents& i_Other, bool i_Append)
{
    if (i_Append)
    {
        DestroyedEvent.Append(i_Other.DestroyedEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        HiddenEvent.Append(i_Other.HiddenEvent);
        FailedEvent.Append(i_Other.FailedEvent);
        return;
    }
    // Assignment drops the callbacks this record held before. PlacementId is not copied in either
    // branch.
    DestroyedEvent = i_Other.DestroyedEvent;
    ShownEvent = i_Other.ShownEvent;
    HiddenEvent = i_Other.HiddenEvent;
    FailedEvent = i_Other.FailedEvent;
}

void BannerEvents::ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown i_ShownEvent,
                                  BannerHidden i_HiddenEvent, BannerFailed i_FailedEvent,
                                  BannerDestroyed i_BannerDestroyed, const std::string& i_PlacementId)
{
    // Replacing has to come before the subscriptions: it clears out the previous request's
    // callbacks, and done later it would wipe the new ones.
    InjectCallBacks(i_GlobalEvents, false);
    ShownEvent.Subscribe(std::move(i_ShownEvent));
    HiddenEvent.Subscribe(std::move(i_HiddenEvent));
    FailedEvent.Subscribe(std::move(i_FailedEvent));
    DestroyedEvent.Subscribe(std::move(i_BannerDestroyed));
    ApplyPlacement(PlacementId, i_PlacementId);
}

} // namespace QuorvelSDKSlim
