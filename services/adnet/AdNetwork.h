#pragma once
// The local mediation network: ad units load after a latency and fill with a probability, full-screen
// creatives play for a duration, and every callback arrives on a worker thread.

#include "services/adnet/AdFormat.h"
#include "services/adnet/AdNetworkCallbacks.h"
#include "services/adnet/AdNetworkConfig.h"
#include "services/adnet/AdUnitInfo.h"
#include "services/adnet/BannerView.h"
#include "services/adnet/CallbackWorker.h"
#include "services/adnet/ShowingAd.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace services
{

// Every operation may be called from any thread. Time is the network's own: it moves only when Tick
// is called (real time in a window, the simulated clock in tests and headless runs).
class AdNetwork
{
public:
    // A network behaving as `config` says; fill draws use the config's seed, else `seed`.
    AdNetwork(AdNetworkConfig config, std::uint32_t seed);
    // Stops the worker; callbacks not yet delivered are dropped.
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Adds a listener under `owner` (replacing its earlier one); each callback it sets is called. No lock
    // is held while a callback runs, so a callback may post to a queue the main thread drains under its own
    // lock, or call the network back.
    void AddListener(const void* owner, AdNetworkCallbacks callbacks);
    // Removes the listener of `owner` for every later callback. One already being delivered may still run,
    // so callbacks hold what they use by value or by weak reference, never the owner's bare address.
    void RemoveListener(const void* owner);

    void SetSdkKey(std::string key);
    std::string SdkKey() const;
    // Starts the SDK; `sdkInitialized` follows after the init latency. Later calls do nothing.
    void InitializeSdk();
    bool IsInitialized() const;

    // Opens the diagnostic window listing every ad unit.
    void ShowMediationDebugger();
    void CloseMediationDebugger();
    bool IsMediationDebuggerOpen() const;

    // Creates the banner view at the bottom centre and starts loading a creative into it (replacing a
    // view of the same unit).
    void CreateBanner(const std::string& adUnitId);
    // Destroys the unit's banner view; nothing when there is none.
    void DestroyBanner(const std::string& adUnitId);
    void SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

    // The creative's close control; a rewarded video closed before its duration grants nothing.
    void CloseAd(const std::string& adUnitId);
    // A tap on the creative itself.
    void ClickAd(const std::string& adUnitId);
    // Creatives close themselves when their duration has passed (headless runs).
    void SetAutoClose(bool autoClose);

    // Moves the network's clock to `now` seconds and runs what fell due, in order.
    void Tick(double now);
    // The network's clock.
    double Now() const;
    // Blocks until every callback issued so far has been delivered. Never from a callback.
    void WaitForCallbacks();
    // Holds the callbacks issued between two waits and hands them to the callback thread at the next
    // wait, so the frame a callback reaches the game in does not depend on thread timing.
    void HoldCallbacksUntilWait(bool i_Hold);
    // Whether the calling thread is the one callbacks arrive on.
    bool IsCallbackThread() const;

    // The full-screen creative on screen, if any.
    std::optional<ShowingAd> Showing() const;
    // Every banner view, by ad unit id.
    std::vector<BannerView> Banners() const;
    // Every ad unit the network has seen, banners first, then by format and id.
    std::vector<AdUnitInfo> AdUnits() const;
    // Requests that changed nothing (unknown ad unit, second close), each kind and unit noted once.
    std::vector<std::string> Notices() const;
    const AdNetworkConfig& Config() const { return m_Config; }

private:
    // A full-screen ad unit (interstitial or rewarded).
    struct FullscreenUnit
    {
        AdUnitState state = AdUnitState::Idle;
        std::string placement;
        int loads = 0;
        int fills = 0;
        int shows = 0;
    };
    // A banner view.
    struct BannerUnit
    {
        BannerView view;
        AdUnitState state = AdUnitState::Idle;
        int loads = 0;
        int fills = 0;
        // Tells a scheduled load of a destroyed or recreated view that it is stale.
        std::uint64_t generation = 0;
    };
    // The creative on screen and the number that tells its scheduled end apart from a later show's.
    struct Show
    {
        ShowingAd ad;
        std::uint64_t number = 0;
    };
    // Something that falls due at a network time; ties run in the order they were scheduled.
    struct Scheduled
    {
        double dueAt;
        std::uint64_t order;
        std::function<void()> run;
        bool operator>(const Scheduled& other) const
        {
            return dueAt != other.dueAt ? dueAt > other.dueAt : order > other.order;
        }
    };
    using Key = std::pair<AdFormat, std::string>;

    // Runs `run` (under the state lock) `delay` seconds from now.
    void Schedule(double delay, std::function<void()> run);
    // Hands one callback to the worker, which calls it on every listener that set it.
    template <class Member, class... Args>
    void Deliver(Member member, Args... args);
    // Records a notice the first time `key` comes up.
    void NoteOnce(const std::string& key, const std::string& message);
    // Whether the next load of `format` is filled.
    bool DrawFill(AdFormat format);

    void LoadFullscreen(AdFormat format, const std::string& adUnitId);
    void FinishFullscreenLoad(AdFormat format, const std::string& adUnitId);
    bool IsFullscreenReady(AdFormat format, const std::string& adUnitId) const;
    void ShowFullscreen(AdFormat format, const std::string& adUnitId, const std::string& placement);
    // The end of a creative's duration: the reward, then the close when creatives close themselves.
    void FinishCreative(std::uint64_t showNumber);
    void CloseShowing();
    void LoadBanner(const std::string& adUnitId);
    void FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation);
    // The banner of `adUnitId` for an operation named `operation`; null (noted once) when none exists.
    BannerUnit* FindBanner(const std::string& adUnitId, const char* operation);

    const AdNetworkConfig m_Config;
    mutable std::mutex m_Lock;
    double m_Now = 0.0;
    std::mt19937 m_Random;
    std::string m_SdkKey;
    bool m_InitRequested = false;
    bool m_Initialized = false;
    bool m_DebuggerOpen = false;
    bool m_AutoClose = false;
    std::map<Key, FullscreenUnit> m_Fullscreen;
    std::map<std::string, BannerUnit> m_Banners;
    std::optional<Show> m_Showing;
    std::uint64_t m_Shows = 0;
    std::uint64_t m_Scheduled = 0;
    std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> m_Timeline;
    std::set<std::string> m_NoticeKeys;
    std::vector<std::string> m_Notices;

    // Guards the listener list only; never held while a callback runs.
    std::mutex m_ListenersLock;
    // Listeners in the order they were added, each under its owner.
    std::vector<std::pair<const void*, AdNetworkCallbacks>> m_Listeners;
    // Deliveries held for the next wait, and whether they are held; guarded by their own lock, since
    // callbacks issue further callbacks.
    std::mutex m_HeldLock;
    std::vector<std::function<void()>> m_Held;
    bool m_HoldCallbacks = false;
    // Last member: stopped first, before anything its jobs touch is gone.
    CallbackWorker m_Worker;
};

} // namespace services
