#pragma once
// A headless world with the analytics manager under the managers holder, its services recording in memory,
// and readers of what each service recorded.

#include "engine/core/World.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/ui/InteractionManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

// What a test wants of the analytics manager before it wakes.
struct AnalyticsWorldOptions
{
    // The manager's service flags.
    QuorvelSDKSlim::eAnalyticsServices services = QuorvelSDKSlim::eAnalyticsServices::ALL;
    // Stored levels count from 0.
    bool zeroBased = true;
    // Attribution events for adverts.
    bool adsToAttribution = false;
    // Attribution "app_launch".
    bool launchToAttribution = false;
    // The app-events service's configured application ids.
    std::vector<std::string> appIds;
    // Give the holder the game's interaction manager with its rate-us popup.
    bool withRateUs = false;
    // Connect a remote-configuration backend (one whose fetch finds nothing) before the managers wake.
    bool withBackend = true;
};

// Builds the managers in their own world on an in-memory store with fresh in-memory services.
class AnalyticsWorld
{
public:
    // A world with the SDK and game types registered and a fresh services hub.
    AnalyticsWorld();
    // Forgets the services hub.
    ~AnalyticsWorld();

    // Creates the holder with storage, remote settings and analytics and wakes them; `beforeWake` runs
    // after every object exists (to seed the store, say).
    void Load(const AnalyticsWorldOptions& options = {}, const std::function<void()>& beforeWake = {});
    // Runs frames for `i_Seconds` of game time.
    void Wait(float i_Seconds);

    // Every line a service recorded so far, parsed.
    static std::vector<nlohmann::ordered_json> Recorded(const std::string& i_Service);
    // The recorded lines of `i_Service` whose "kind" is `i_Kind`.
    static std::vector<nlohmann::ordered_json> RecordedOfKind(const std::string& i_Service,
                                                              const std::string& i_Kind);
    // Forgets what every service recorded so far (records made during start-up, say).
    void ClearRecords();
    // The lines of kind `i_Kind` that `i_Service` recorded since the last ClearRecords.
    std::vector<nlohmann::ordered_json> Since(const std::string& i_Service, const std::string& i_Kind) const;

    // The world (current while this object exists).
    rk::World world{1};
    // The holder.
    QuorvelSDKSlim::Managers* managers = nullptr;
    // The storage manager.
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    // The analytics manager.
    QuorvelSDKSlim::AnalyticsManager* analytics = nullptr;
    // The game manager, whose transitions call the analytics manager.
    QuorvelSDKSlim::GameManager* game = nullptr;
    // The remote-settings manager.
    QuorvelSDKSlim::RemoteSettingsManager* remote = nullptr;
    // The interaction manager, or null.
    QuorvelSDKSlim::InteractionManager* interaction = nullptr;
    // Every address the game asked the platform to open.
    std::vector<std::string> openedUrls;

private:
    // How many lines each service had recorded at the last ClearRecords.
    std::map<std::string, std::size_t> m_Marks;
};
