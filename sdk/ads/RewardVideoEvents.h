#pragma once
// The outcome record of rewarded-video requests.

#include "sdk/ads/AdCallbackList.h"
#include "sdk/ads/AdPlacement.h"
#include "sdk/ads/IAdNetworkError.h"

#include <functional>
#include <string>

namespace QuorvelSDKSlim
{

// The user earned the reward.
using RewardVideoSuccess = std::function<void(const std::string& i_Placement)>;
// The video is displayed.
using RewardVideoOpen = std::function<void(const std::string& i_Placement)>;
// The video was closed; the flag says whether the reward was earned before.
using RewardVideoClose = std::function<void(const std::string& i_Placement, bool i_IsRVSuccess)>;
// The video failed to display.
using RewardVideoFail =
    std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

// A placement and one callback list per rewarded-video outcome.
class RewardVideoEvents
{
public:
    // Passed to every callback; "None" when no placement was given.
    std::string PlacementId = STR_NoPlacement;
    // Reward callbacks.
    AdCallbackList<const std::string&> SuccessEvent;
    // Displayed callbacks.
    AdCallbackList<const std::string&> OpenEvent;
    // Close callbacks.
    AdCallbackList<const std::string&, bool> CloseEvent;
    // Display-failure callbacks.
    AdCallbackList<const std::string&, const IAdNetworkError&> FailEvent;

    // Raises the reward list.
    void OnSuccess() const { SuccessEvent.Raise(PlacementId); }
    // Raises the displayed list.
    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    // Raises the display-failure list.
    void OnFailed(const IAdNetworkError& i_AdNetworkError) const
    {
        FailEvent.Raise(PlacementId, i_AdNetworkError);
    }
    // Raises the close list with whether the reward was earned.
    void OnClosed(bool i_IsRVSuccess) const { CloseEvent.Raise(PlacementId, i_IsRVSuccess); }

    // Appends `i_Other`'s lists after this record's own, or (not appending) takes a snapshot of them.
    void InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append = true);
    // Starts a request: the global record's lists, then the given callbacks; the placement unless "None".
    void ResetCallbacks(const RewardVideoEvents& i_GlobalEvents,
                        RewardVideoSuccess i_RewardVideoSuccess = nullptr,
                        RewardVideoOpen i_RewardVideoOpen = nullptr,
                        RewardVideoClose i_RewardVideoClose = nullptr,
                        RewardVideoFail i_RewardVideoFail = nullptr,
                        const std::string& i_PlacementId = STR_NoPlacement);
};

} // namespace QuorvelSDKSlim
