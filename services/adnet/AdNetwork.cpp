/*
 * Simulates an advert network on a clock of its own: public calls change state and put delayed
 * steps on a timeline, and Tick runs the steps that have fallen due. Public methods that touch
 * this state take m_Lock; the private helpers and the timeline steps run with it already held and
 * must not take it again, since std::mutex is not recursive. Outcomes leave through Deliver, which
 * packs a callback into a job for the worker thread or holds it until WaitForCallbacks. A
 * full-screen unit goes from Idle through Loading to Ready or NoFill, and showing it returns it to
 * Idle.
 */
#include "services/adnet/AdNetwork.h"

#include "engine/log/Log.h"
#include "services/adnet/AdNetworkErrorCodes.h"

namespace services
{

namespace
{

// The callbacks of one full-screen format.
struct FullscreenCallbacks
{
    // Pointers to members pick a slot, not a function, so the same load and show code serves both
    // formats and Deliver can apply the slot to whichever listeners exist when the job runs.
    AdNetworkCallbacks::Unit AdNetworkCallbacks::*loaded;
    AdNetworkCallbacks::UnitError AdNetworkCallbacks::*loadFailed;
    AdNetworkCallbacks::Unit AdNetworkCallbacks::*displayed;
    AdNetworkCallbacks::UnitError AdNetworkCallbacks::*displayFailed;
    AdNetworkCallbacks::Unit AdNetworkCallbacks::*clicked;
    AdNetworkCallbacks::Unit AdNetworkCallbacks::*hidden;
};

// Filled by position, so the order must match the fields above. Several slots share a type, so two
// swapped entries would still compile and report the wrong event.
constexpr FullscreenCallbacks kInterstitialCallbacks{
    &AdNetworkCallbacks::interstitialLoaded,    &AdNetworkCallbacks::interstitialLoadFailed,
    &AdNetworkCallbacks::interstitialDisplayed, &AdNetworkCallbacks::interstitialDisplayFailed,
    &AdNetworkCallbacks::interstitialClicked,   &AdNetworkCallbacks::interstitialHidden};
constexpr FullscreenCallbacks kRewardedCallbacks{
    &AdNetworkCallbacks::rewardedLoaded,    &AdNetworkCallbacks::rewardedLoadFailed,
    &AdNetworkCallbacks::rewardedDisplayed, &AdNetworkCallbacks::rewardedDisplayFailed,
    &AdNetworkCallbacks::rewardedClicked,   &AdNetworkCallbacks::rewardedHidden};

// A format other than Rewarded gets the interstitial table, Banner included, so callers pass
// full-screen formats here; banner events are delivered by naming their members directly.
const FullscreenCallbacks& CallbacksOf(AdFormat format)
{
    return format == AdFormat::Rewarded ? kRewardedCallbacks : kInterstitialCallbacks;
}

std::string Describe(AdFormat format, const std::string& adUnitId)
{
    return std::string(AdFormatName(format)) + " ad unit \"" + adUnitId + "\"";
}

} // namespace

// The seed is read from m_Config because `config` has been moved from by then. This relies on
// m_Config being declared before m_Random.
AdNetwork::AdNetwork(AdNetworkConfig config, std::uint32_t seed)
    : m_Config(std::move(config)), m_Random(m_Config.seed.value_or(seed))
{
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::AddListener(const void* owner, AdNetworkCallbacks callbacks)
{
    std::lock_guard lock(m_ListenersLock);
    for (auto& [key, listener] : m_Listeners)
        if (key == owner)
        {
            // Replacing in place keeps the owner's position in the call order.
            listener = std::move(callbacks);
            return;
        }
    m_Listeners.emplace_back(owner, std::move(callbacks));
}

// Deliver copies the list when a job runs, not when it is issued, so removal also silences jobs
// that are queued or held but have not started.
void AdNetwork::RemoveListener(const void* owner)
{
    std::lock_guard lock(m_ListenersLock);
    std::erase_if(m_Listeners, [owner](const auto& entry) { return entry.first == owner; });
}

void AdNetwork::SetSdkKey(std::string key)
{
    std::lock_guard lock(m_Lock);
    m_SdkKey = std::move(key);
}

std::string AdNetwork::SdkKey() const
{
    std::lock_guard lock(m_Lock);
    return m_SdkKey;
}

void AdNetwork::InitializeSdk()
{
    std::lock_guard lock(m_Lock);
    if (m_InitRequested)
        return;
    // Set at the request rather than at the answer, so a second call during the latency cannot
    // schedule a second sdkInitialized.
    m_InitRequested = true;
    Schedule(m_Config.initLatency,
             [this]
             {
                 // Runs inside Tick, which holds m_Lock, so the flag is written without locking
                 // here.
                 m_Initialized = true;
                 Deliver(&AdNetworkCallbacks::sdkInitialized);
             });
}

bool AdNetwork::IsInitialized() const
{
    std::lock_guard lock(m_Lock);
    return m_Initialized;
}

void AdNetwork::ShowMediationDebugger()
{
    std::lock_guard lock(m_Lock);
    m_DebuggerOpen = true;
}

void AdNetwork::CloseMediationDebugger()
{
    std::lock_guard lock(m_Lock);
    m_DebuggerOpen = false;
}

bool AdNetwork::IsMediationDebuggerOpen() const
{
    std::lock_guard lock(m_Lock);
    return m_DebuggerOpen;
}

void AdNetwork::CreateBanner(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    BannerUnit& banner = m_Banners[adUnitId];
    // Recreating an existing view raises its generation, say from 1 to 2, so a load still pending
    // with generation 1 is ignored when it falls due. The counters are carried over as well, while
    // colour, placement and visibility go back to their defaults.
    const std::uint64_t generation = banner.generation + 1;
    const int loads = banner.loads;
    const int fills = banner.fills;
    banner = BannerUnit{};
    banner.view.adUnitId = adUnitId;
    banner.generation = generation;
    banner.loads = loads;
    banner.fills = fills;
    // Comes after the reset because LoadBanner captures the new generation and adds to the
    // restored load count.
    LoadBanner(adUnitId);
}

void AdNetwork::DestroyBanner(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    m_Banners.erase(adUnitId);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color)
{
    std::lock_guard lock(m_Lock);
    if (BannerUnit* banner = FindBanner(adUnitId, "background colour"))
        banner->view.background = color;
}

void AdNetwork::SetBannerPlacement(const std::string& adUnitId, const std::string& placement)
{
    std::lock_guard lock(m_Lock);
    if (BannerUnit* banner = FindBanner(adUnitId, "placement"))
        banner->view.placement = placement;
}

void AdNetwork::ShowBanner(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    if (BannerUnit* banner = FindBanner(adUnitId, "show"))
        banner->view.visible = true;
}

void AdNetwork::HideBanner(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    if (BannerUnit* banner = FindBanner(adUnitId, "hide"))
        banner->view.visible = false;
}

void AdNetwork::LoadInterstitial(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    LoadFullscreen(AdFormat::Interstitial, adUnitId);
}

bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) const
{
    std::lock_guard lock(m_Lock);
    return IsFullscreenReady(AdFormat::Interstitial, adUnitId);
}

void AdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement)
{
    std::lock_guard lock(m_Lock);
    ShowFullscreen(AdFormat::Interstitial, adUnitId, placement);
}

void AdNetwork::LoadRewardedAd(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    LoadFullscreen(AdFormat::Rewarded, adUnitId);
}

bool AdNetwork::IsRewardedAdReady(const std::string& adUnitId) const
{
    std::lock_guard lock(m_Lock);
    return IsFullscreenReady(AdFormat::Rewarded, adUnitId);
}

void AdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement)
{
    std::lock_guard lock(m_Lock);
    ShowFullscreen(AdFormat::Rewarded, adUnitId, placement);
}

void AdNetwork::CloseAd(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    // The id must match the creative on screen, so a late close meant for an earlier advert cannot
    // take down another unit's.
    if (!m_Showing || m_Showing->ad.adUnitId != adUnitId)
    {
        NoteOnce("close:" + adUnitId,
                 "close for ad unit \"" + adUnitId + "\", which is not on screen (closed already?); ignored");
        return;
    }
    CloseShowing();
}

void AdNetwork::ClickAd(const std::string& adUnitId)
{
    std::lock_guard lock(m_Lock);
    if (!m_Showing || m_Showing->ad.adUnitId != adUnitId)
    {
        NoteOnce("click:" + adUnitId,
                 "click on ad unit \"" + adUnitId + "\", which is not on screen; ignored");
        return;
    }
    // A click is only reported; the creative stays up until it is closed.
    Deliver(CallbacksOf(m_Showing->ad.format).clicked, adUnitId);
}

// The flag is read when a creative's duration ends. Switching it on after that moment leaves that
// creative on screen until CloseAd.
void AdNetwork::SetAutoClose(bool autoClose)
{
    std::lock_guard lock(m_Lock);
    m_AutoClose = autoClose;
}

// Steps measure their delays from m_Now, which already stands at the end of the tick, not at their
// own due time. A banner load due at 0.5 but run by Tick(2.0) and left unfilled tries again at 2 +
// 30 = 32, not at 30.5. A step scheduled with no delay runs within the same call.
void AdNetwork::Tick(double now)
{
    std::lock_guard lock(m_Lock);
    // An earlier `now` is ignored, so the clock does not run backwards; steps already due still
    // run.
    if (now > m_Now)
        m_Now = now;
    while (!m_Timeline.empty() && m_Timeline.top().dueAt <= m_Now)
    {
        // Popped before it runs: a step may schedule the next one at once.
        std::function<void()> run = m_Timeline.top().run;
        m_Timeline.pop();
        run();
    }
}

double AdNetwork::Now() const
{
    std::lock_guard lock(m_Lock);
    return m_Now;
}

void AdNetwork::WaitForCallbacks()
{
    // The jobs are swapped out so that m_HeldLock is free while they run: a callback that calls
    // the network back may reach Deliver, which takes that lock. With holding on, what it issues
    // there waits for the next call.
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(m_HeldLock);
        held.swap(m_Held);
    }
    for (std::function<void()>& job : held)
        m_Worker.Post(std::move(job));
    m_Worker.WaitIdle();
}

// Switching holding off does not release jobs already held; they go out at the next
// WaitForCallbacks.
void AdNetwork::HoldCallbacksUntilWait(bool i_Hold)
{
    std::lock_guard lock(m_HeldLock);
    m_HoldCallbacks = i_Hold;
}

bool AdNetwork::IsCallbackThread() const
{
    return m_Worker.IsWorkerThread();
}

std::optional<ShowingAd> AdNetwork::Showing() const
{
    std::lock_guard lock(m_Lock);
    if (!m_Showing)
        return std::nullopt;
    return m_Showing->ad;
}

std::vector<BannerView> AdNetwork::Banners() const
{
    std::lock_guard lock(m_Lock);
    std::vector<BannerView> views;
    for (const auto& [id, banner] : m_Banners)
        views.push_back(banner.view);
    return views;
}

std::vector<AdUnitInfo> AdNetwork::AdUnits() const
{
    std::lock_guard lock(m_Lock);
    std::vector<AdUnitInfo> units;
    for (const auto& [id, banner] : m_Banners)
        units.push_back({AdFormat::Banner, id, banner.state, banner.view.placement, banner.loads,
                         banner.fills, 0, banner.view.visible});
    for (const auto& [key, unit] : m_Fullscreen)
    {
        // A shown unit's own state is Idle, or that of a new load begun meanwhile, so being on
        // screen is worked out from m_Showing and takes precedence in the report.
        const bool onScreen =
            m_Showing && m_Showing->ad.format == key.first && m_Showing->ad.adUnitId == key.second;
        units.push_back({key.first, key.second, onScreen ? AdUnitState::Showing : unit.state, unit.placement,
                         unit.loads, unit.fills, unit.shows, onScreen});
    }
    return units;
}

std::vector<std::string> AdNetwork::Notices() const
{
    std::lock_guard lock(m_Lock);
    return m_Notices;
}

// The counter breaks ties: of two steps due at 3.0 with orders 4 and 5, the one with 4 runs first.
// A negative delay is not expected; zero means due at once, on the running or next Tick.
void AdNetwork::Schedule(double delay, std::function<void()> run)
{
    m_Timeline.push({m_Now + delay, m_Scheduled++, std::move(run)});
}

// `member` names the callback slot and the arguments are held by value, so the job stays valid
// after the caller's strings or the shown creative are gone. Issue order is delivery order only as
// far as jobs pass through the same queue, so callers issue related events, such as reward and
// hidden, in sequence.
template <class Member, class... Args>
void AdNetwork::Deliver(Member member, Args... args)
{
    std::function<void()> job = [this, member, args...]
    {
        // Copying the list lets the callbacks run with m_ListenersLock released, so one of them
        // may add or remove listeners without deadlock.
        std::vector<std::pair<const void*, AdNetworkCallbacks>> listeners;
        {
            std::lock_guard lock(m_ListenersLock);
            listeners = m_Listeners;
        }
        for (const auto& [owner, listener] : listeners)
            if (const auto& callback = listener.*member)
                callback(args...);
    };
    {
        std::lock_guard lock(m_HeldLock);
        if (m_HoldCallbacks)
        {
            m_Held.push_back(std::move(job));
            return;
        }
    }
    m_Worker.Post(std::move(job));
}

// The key decides what counts as a repeat, not the message; insert reports false for a key already
// present, and then neither the list nor the log grows.
void AdNetwork::NoteOnce(const std::string& key, const std::string& message)
{
    if (!m_NoticeKeys.insert(key).second)
        return;
    m_Notices.push_back(message);
    RK_LOG_WARN("Ad network: {}", message);
}

// The draw lies in [0, 1) and must be below the fill rate: with 0.9, a draw of 0.93 is a miss. A
// rate of 0 therefore never fills and a rate of 1 does so each time.
bool AdNetwork::DrawFill(AdFormat format)
{
    // One draw per load, in the order loads finish, so a seed repeats a run's fills exactly.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < m_Config.For(format).fill;
}

void AdNetwork::LoadFullscreen(AdFormat format, const std::string& adUnitId)
{
    FullscreenUnit& unit = m_Fullscreen[{format, adUnitId}];
    // A load in progress or a creative waiting to be shown makes the request a no-op, so a unit
    // has at most one pending load. Idle and NoFill start a new one, even while the unit's
    // previous creative is on screen.
    if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Ready)
        return;
    unit.state = AdUnitState::Loading;
    ++unit.loads;
    Schedule(m_Config.For(format).latency,
             [this, format, adUnitId] { FinishFullscreenLoad(format, adUnitId); });
}

// Needs no staleness check like the banners': full-screen units are not erased, and the Loading
// state keeps a second load out. After a miss nothing is retried until the client loads again.
void AdNetwork::FinishFullscreenLoad(AdFormat format, const std::string& adUnitId)
{
    FullscreenUnit& unit = m_Fullscreen[{format, adUnitId}];
    if (DrawFill(format))
    {
        unit.state = AdUnitState::Ready;
        ++unit.fills;
        Deliver(CallbacksOf(format).loaded, adUnitId);
        return;
    }
    unit.state = AdUnitState::NoFill;
    Deliver(CallbacksOf(format).loadFailed, adUnitId, AdNetworkErrorCodes::kNoFill);
}

bool AdNetwork::IsFullscreenReady(AdFormat format, const std::string& adUnitId) const
{
    const auto found = m_Fullscreen.find({format, adUnitId});
    return found != m_Fullscreen.end() && found->second.state == AdUnitState::Ready;
}

void AdNetwork::ShowFullscreen(AdFormat format, const std::string& adUnitId, const std::string& placement)
{
    const FullscreenCallbacks& callbacks = CallbacksOf(format);
    // One creative at a time across both formats. The refused unit keeps its Ready state and can
    // be shown later without a new load.
    if (m_Showing)
    {
        Deliver(callbacks.displayFailed, adUnitId, AdNetworkErrorCodes::kAlreadyShowing);
        return;
    }
    const auto found = m_Fullscreen.find({format, adUnitId});
    if (found == m_Fullscreen.end())
        NoteOnce("show:" + adUnitId, "show for " + Describe(format, adUnitId) + ", which was never loaded");
    if (found == m_Fullscreen.end() || found->second.state != AdUnitState::Ready)
    {
        Deliver(callbacks.displayFailed, adUnitId, AdNetworkErrorCodes::kNotReady);
        return;
    }
    FullscreenUnit& unit = found->second;
    // Showing uses up the loaded creative, so the next show needs another load, which may start
    // right away.
    unit.state = AdUnitState::Idle;
    unit.placement = placement;
    ++unit.shows;
    const double duration = m_Config.For(format).duration;
    m_Showing = Show{{format, adUnitId, placement, m_Now, duration, false}, ++m_Shows};
    Deliver(callbacks.displayed, adUnitId);
    // The number ties this end to this show. If show 1 starts at 0 with 5 seconds and is closed at
    // 2, and show 2 starts at 3, the step due at 5 carries 1, finds 2 on screen and does nothing.
    Schedule(duration, [this, number = m_Showing->number] { FinishCreative(number); });
}

void AdNetwork::FinishCreative(std::uint64_t showNumber)
{
    if (!m_Showing || m_Showing->number != showNumber)
        return;
    ShowingAd& ad = m_Showing->ad;
    if (ad.format == AdFormat::Rewarded)
    {
        ad.rewardGranted = true;
        // Issued before any close, so the reward comes ahead of the hidden event. Closing first
        // would also destroy the creative that `ad` refers to.
        Deliver(&AdNetworkCallbacks::rewardedReceivedReward, ad.adUnitId, AdReward{});
    }
    if (m_AutoClose)
        CloseShowing();
}

// Callers must have checked that something is on screen, as m_Showing is dereferenced at once.
void AdNetwork::CloseShowing()
{
    // A copy, because the reset destroys the original while its format and id are still needed.
    const ShowingAd ad = m_Showing->ad;
    m_Showing.reset();
    Deliver(CallbacksOf(ad.format).hidden, ad.adUnitId);
}

// The banner must exist, as `at` throws otherwise; both callers make sure of it first.
void AdNetwork::LoadBanner(const std::string& adUnitId)
{
    BannerUnit& banner = m_Banners.at(adUnitId);
    banner.state = AdUnitState::Loading;
    ++banner.loads;
    Schedule(m_Config.banner.latency,
             [this, adUnitId, generation = banner.generation] { FinishBannerLoad(adUnitId, generation); });
}

void AdNetwork::FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation)
{
    const auto found = m_Banners.find(adUnitId);
    // The view was destroyed or replaced while this load was pending, so no fill is drawn and no
    // callback goes out.
    if (found == m_Banners.end() || found->second.generation != generation)
        return;
    BannerUnit& banner = found->second;
    if (DrawFill(AdFormat::Banner))
    {
        banner.state = AdUnitState::Ready;
        banner.view.loaded = true;
        ++banner.fills;
        Deliver(&AdNetworkCallbacks::bannerLoaded, adUnitId);
        return;
    }
    banner.state = AdUnitState::NoFill;
    Deliver(&AdNetworkCallbacks::bannerLoadFailed, adUnitId, AdNetworkErrorCodes::kNoFill);
    // An empty banner view keeps asking, as real banners refresh.
    Schedule(m_Config.banner.refresh,
             [this, adUnitId, generation]
             {
                 // Looked up again because the view may have gone or been replaced during the
                 // wait. The cycle ends at the first fill, which schedules no further load.
                 const auto again = m_Banners.find(adUnitId);
                 if (again != m_Banners.end() && again->second.generation == generation)
                     LoadBanner(adUnitId);
             });
}

// The pointer is good only while m_Lock is held, since DestroyBanner may erase the entry
// afterwards. The operation is part of the notice key, so a show and a hide on the same missing
// banner are each noted once.
AdNetwork::BannerUnit* AdNetwork::FindBanner(const std::string& adUnitId, const char* operation)
{
    const auto found = m_Banners.find(adUnitId);
    if (found != m_Banners.end())
        return &found->second;
    NoteOnce(std::string("banner ") + operation + ":" + adUnitId, std::string("banner ") + operation +
                                                                      " for ad unit \"" + adUnitId +
                                                                      "\", which has no banner view");
    return nullptr;
}

} // namespace services
