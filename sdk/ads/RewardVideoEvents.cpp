/*
 * Fills a record's success, open, close and fail lists, either adding another record's handlers or
 * replacing its own with them, so global handlers can be combined with those of a single request.
 */
#include "sdk/ads/RewardVideoEvents.h"

namespace QuorvelSDKSlim
{

void RewardVideoEvents::InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append)
{
    if (i_Append)
    {
        SuccessEvent.Append(i_Other.SuccessEvent);
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        FailEvent.Append(i_Other.FailEvent);
        return;
    }
    SuccessEvent = i_Other.SuccessEvent;
    OpenEvent = i_Other.OpenEvent;
    CloseEvent = i_Other.CloseEvent;
    FailEvent = i_Other.FailEvent;
}

void RewardVideoEvents::ResetCallbacks(const RewardVideoEvents& i_GlobalEvents,
                                       RewardVideoSuccess i_RewardVideoSuccess,
                                       RewardVideoOpen i_RewardVideoOpen, RewardVideoClose i_RewardVideoClose,
                                       RewardVideoFail i_RewardVideoFail, const std::string& i_PlacementId)
{
    // Replacing comes first: it drops handlers left from an earlier use, and the caller's are then
    // added to the global ones. Subscribing before it would lose the caller's handlers.
    InjectCallBacks(i_GlobalEvents, false);
    SuccessEvent.Subscribe(std::move(i_RewardVideoSuccess));
    OpenEvent.Subscribe(std::move(i_RewardVideoOpen));
    CloseEvent.Subscribe(std::move(i_RewardVideoClose));
    FailEvent.Subscribe(std::move(i_RewardVideoFail));
    ApplyPlacement(PlacementId, i_PlacementId);
}

} // namespace QuorvelSDKSlim
