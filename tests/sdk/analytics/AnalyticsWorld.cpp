/*
 * Builds a headless world around the game's managers and reads back what the analytics services
 * wrote to their outboxes. The constructor installs a fresh services hub, Load creates and wires
 * the managers inside one load batch, and Wait steps frames after that. Reading goes from a
 * service name to its outbox, parses each line as JSON and can filter by kind. ClearRecords
 * deletes nothing: it notes a line count per service, and Since skips that many lines. The hub and
 * the remote-config backend are reached through static calls, so the destructor resets both.
 */
#include "AnalyticsWorld.h"

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "game/registration/AllTypes.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"
#include "services/analytics/AnalyticsServiceHub.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace
{
const services::EventOutbox& OutboxOf(const std::string& i_Service)
{
    services::AnalyticsServiceHub& hub = services::AnalyticsServiceHub::Current();
    if (i_Service == "design")
        return hub.DesignEvents().Outbox();
    if (i_Service == "app-events")
        return hub.AppEvents().Outbox();
    if (i_Service == "attribution")
        return hub.Attribution().Outbox();
    if (i_Service == "event-report")
        return hub.EventReport().Outbox();
    // A mistyped service name throws here instead of passing for a service that recorded nothing.
    throw std::invalid_argument("no analytics service " + i_Service);
}

std::vector<nlohmann::ordered_json> OfKind(const std::vector<nlohmann::ordered_json>& i_Lines,
                                           const std::string& i_Kind)
{
    std::vector<nlohmann::ordered_json> found;
    // A line without "kind" reads as "" and so matches only an empty i_Kind.
    for (const nlohmann::ordered_json& line : i_Lines)
        if (line.value("kind", "") == i_Kind)
            found.push_back(line);
    return found;
}
} // namespace

AnalyticsWorld::AnalyticsWorld()
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    // The callback captures this object, so the object must stay where it is while the world can
    // call it.
    world.application().urlOpener = [this](const std::string& i_Url)
    {
        openedUrls.push_back(i_Url);
        return true;
    };
    services::AnalyticsServiceHub::Install(
        std::make_unique<services::AnalyticsServiceHub>(services::AnalyticsServiceConfig{}));
}

AnalyticsWorld::~AnalyticsWorld()
{
    // This body runs before the members are destroyed, so hub and backend are already gone when
    // `world` is torn down.
    services::AnalyticsServiceHub::Install(nullptr);
    QuorvelSDKSlim::FirebaseRemoteConfigBase::ConnectBackend(nullptr);
}

void AnalyticsWorld::Load(const AnalyticsWorldOptions& options, const std::function<void()>& beforeWake)
{
    services::AnalyticsServiceHub::Current().AppEvents().SetAppIds(options.appIds);
    if (options.withBackend)
        QuorvelSDKSlim::FirebaseRemoteConfigBase::ConnectBackend(
            std::make_shared<services::RemoteConfigBackend>(
                services::RemoteConfigOptions{},
                [](const services::RemoteConfigOptions&, const std::atomic<bool>&)
                { return services::RemoteConfigResult{}; }));
    // Objects added before EndLoadBatch do not wake yet, which leaves time to set the managers'
    // pointers and the analytics flags they wake with.
    world.BeginLoadBatch();
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    storage = world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
    managers->Storage = storage;
    remote = world.CreateGameObject("RemoteSettings", holder)
                 ->AddComponent<QuorvelSDKSlim::RemoteSettingsManager>();
    managers->RemoteSettings = remote;
    analytics = world.CreateGameObject("Analytics", holder)->AddComponent<QuorvelSDKSlim::AnalyticsManager>();
    analytics->AnalyticsServices = options.services;
    analytics->IsCurrentLevelZeroBased = options.zeroBased;
    analytics->SendAdsEventsAppsFlyer = options.adsToAttribution;
    analytics->SendGameLaunchEventAppsFlyer = options.launchToAttribution;
    managers->Analytics = analytics;
    game = world.CreateGameObject("GameManager", holder)->AddComponent<QuorvelSDKSlim::GameManager>();
    managers->GameManager = game;
    if (options.withRateUs)
    {
        rk::GameObject* prompt = rk::Instantiate(*rk::Prefab::Load("ui/RateUs.json"), holder->transform());
        interaction = prompt->GetComponent<QuorvelSDKSlim::InteractionManager>();
        managers->InteractionManager = interaction;
    }
    if (beforeWake)
        beforeWake();
    world.EndLoadBatch();
    world.RunFrame(0.02f);
}

void AnalyticsWorld::Wait(float i_Seconds)
{
    // Whole frames only, so the time is rounded up: 0.05 s runs three frames, at 0, 0.02 and 0.04.
    // Zero or a negative time runs none.
    for (float waited = 0.f; waited < i_Seconds; waited += 0.02f)
        world.RunFrame(0.02f);
}

std::vector<nlohmann::ordered_json> AnalyticsWorld::Recorded(const std::string& i_Service)
{
    std::vector<nlohmann::ordered_json> lines;
    for (const std::string& line : OutboxOf(i_Service).RecordedLines())
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

std::vector<nlohmann::ordered_json> AnalyticsWorld::RecordedOfKind(const std::string& i_Service,
                                                                   const std::string& i_Kind)
{
    return OfKind(Recorded(i_Service), i_Kind);
}

void AnalyticsWorld::ClearRecords()
{
    // Every name OutboxOf accepts must be listed here, or that service's start-up lines would stay
    // visible to Since.
    for (const char* service : {"design", "app-events", "attribution", "event-report"})
        m_Marks[service] = OutboxOf(service).RecordedLines().size();
}

std::vector<nlohmann::ordered_json> AnalyticsWorld::Since(const std::string& i_Service,
                                                          const std::string& i_Kind) const
{
    std::vector<nlohmann::ordered_json> lines = Recorded(i_Service);
    const auto mark = m_Marks.find(i_Service);
    // Without a mark nothing is skipped. The clamp keeps the erase range valid if an outbox holds
    // fewer lines than its mark: mark 5 with 3 lines skips 3.
    const std::size_t skip = mark == m_Marks.end() ? 0 : std::min(mark->second, lines.size());
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(skip));
    return OfKind(lines, i_Kind);
}
