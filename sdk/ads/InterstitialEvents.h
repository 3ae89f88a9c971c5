#pragma once
// The outcome record of interstitial requests.

#include "sdk/ads/AdCallbackList.h"
#include "sdk/ads/AdPlacement.h"
#include "sdk/ads/IAdNetworkError.h"

#include <functional>
#include <string>

namespace QuorvelSDKSlim
{

// The interstitial was asked to show (or a dummy interstitial opened).
using InterstitialOpen = std::function<void(const std::string& i_Placement)>;
// The interstitial was closed.
using InterstitialClose = std::function<void(const std::string& i_Placement)>;
// The network reports the interstitial displayed.
using InterstitialShown = std::function<void(const std::string& i_Placement)>;
// The interstitial failed to display.
using InterstitialShownFail =
    std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

// A placement and one callback list per interstitial outcome.
class InterstitialEvents
{
public:
    // Passed to every callback; "None" when no placement was given.
    std::string PlacementId = STR_NoPlacement;
    // Open callbacks.
    AdCallbackList<const std::string&> OpenEvent;
    // Close callbacks.
    AdCallbackList<const std::string&> CloseEvent;
    // Displayed callbacks.
    AdCallbackList<const std::string&> ShownEvent;
    // Display-failure callbacks.
    AdCallbackList<const std::string&, const IAdNetworkError&> ShownFailEvent;

    // Raises the open list.
    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    // Raises the close list.
    void OnClosed() const { CloseEvent.Raise(PlacementId); }
    // Raises the displayed list.
    void OnShownSuccess() const { ShownEvent.Raise(PlacementId); }
    // Raises the display-failure list.
    void OnShownFailed(const IAdNetworkError& i_AdNetworkError) const
    {
        ShownFailEvent.Raise(PlacementId, i_AdNetworkError);
    }

    // Appends `i_Other`'s lists after this record's own, or (not appending) takes a snapshot of them.
    void InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append = true);
    // Starts a request: the global record's lists, then the given callbacks; the placement unless "None".
    void ResetCallbacks(const InterstitialEvents& i_GlobalEvents,
                        InterstitialShown i_InterstitialShown = nullptr,
                        InterstitialOpen i_InterstitialOpen = nullptr,
                        InterstitialClose i_InterstitialClose = nullptr,
                        InterstitialShownFail i_InterstitialShownFail = nullptr,
                        const std::string& i_PlacementId = STR_NoPlacement);
};

} // namespace QuorvelSDKSlim
