#pragma once
// The outcome record of banner requests.

#include "sdk/ads/AdCallbackList.h"
#include "sdk/ads/AdPlacement.h"
#include "sdk/ads/IAdNetworkError.h"

#include <functional>
#include <string>

namespace QuorvelSDKSlim
{

// The banner was destroyed.
using BannerDestroyed = std::function<void(const std::string& i_Placement)>;
// The banner was asked to show.
using BannerShown = std::function<void(const std::string& i_Placement)>;
// The banner was hidden.
using BannerHidden = std::function<void(const std::string& i_Placement)>;
// The banner failed to load.
using BannerFailed =
    std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

// A placement and one callback list per banner outcome.
class BannerEvents
{
public:
    // Passed to every callback; "None" when no placement was given.
    std::string PlacementId = STR_NoPlacement;
    // Destroyed callbacks.
    AdCallbackList<const std::string&> DestroyedEvent;
    // Shown callbacks.
    AdCallbackList<const std::string&> ShownEvent;
    // Hidden callbacks.
    AdCallbackList<const std::string&> HiddenEvent;
    // Load-failure callbacks.
    AdCallbackList<const std::string&, const IAdNetworkError&> FailedEvent;

    // Raises the destroyed list.
    void OnDestroyed() const { DestroyedEvent.Raise(PlacementId); }
    // Raises the shown list.
    void OnShown() const { ShownEvent.Raise(PlacementId); }
    // Raises the hidden list.
    void OnHidden() const { HiddenEvent.Raise(PlacementId); }
    // Raises the failure list.
    void OnFailed(const IAdNetworkError& i_AdNetworkError) const
    {
        FailedEvent.Raise(PlacementId, i_AdNetworkError);
    }

    // Appends `i_Other`'s lists after this record's own, or (not appending) takes a snapshot of them.
    void InjectCallBacks(const BannerEvents& i_Other, bool i_Append = true);
    // Starts a request: the global record's lists, then the given callbacks; the placement unless "None".
    void ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown i_ShownEvent = nullptr,
                        BannerHidden i_HiddenEvent = nullptr, BannerFailed i_FailedEvent = nullptr,
                        BannerDestroyed i_BannerDestroyed = nullptr,
                        const std::string& i_PlacementId = STR_NoPlacement);
};

} // namespace QuorvelSDKSlim
