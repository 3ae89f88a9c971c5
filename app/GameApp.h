#pragma once
// The game executable's run: world set-up, the start scene, the frame loop and the exit summary.

#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "services/adnet/AdNetworkConfig.h"

#include <memory>
#include <optional>
#include <string>

class AppPlatform;
class AdvertTally;
class AutoplayBot;

namespace rk
{
class World;
}

namespace QuorvelSDKSlim
{
class RemoteConfigConnection;
}

// One run of the game as the command line asks for it.
class GameApp
{
public:
    // A run with these options.
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Runs until quit, a limit or a stop signal; returns the process exit code.
    int Run();

private:
    // How many levels the demo played without a display runs.
    static constexpr int kDemoLevels = 3;

    // Points the engine at the assets folder; false (with one line) when there is none.
    bool FindAssets();
    void SetUpWorld();
    // Decides who plays, for how long and in which data folder; false (with one line) when it cannot run.
    bool PlanRun();
    // Takes the data folder the plan asks for, falling back to a temporary one where that is harmless.
    bool TakeDataFolder();
    // Reads the file --ads-config names; false (with one line naming the file and the field) when it cannot
    // be used.
    bool ReadAdsConfig();
    // Installs the local ad network with that configuration, for this run's window or headless clock.
    void ConnectAdNetwork();
    // Installs the analytics services: records in the data folder, uploads where --analytics-endpoint says.
    void InstallAnalyticsServices();
    void InstallStore();
    // Checks the configuration assets and builds the start scene; false (with one line) on failure.
    bool LoadStartScene();
    // Checks the configuration assets now, or for the default start in the frames its loading scene holds
    // the game scene back (a failure there fails that load).
    void CheckResources();
    // Follows the game: levels started, scene loads that failed.
    void WatchGame();
    // Starts the remote-config backend --remote-config names; it reports ready when the game scene loads.
    void ConnectRemoteConfig();
    void RunFrames();
    // One frame: the bot's move, the world's frame, the picture shown.
    void RunOneFrame();
    // Whether the frame loop should stop before another frame.
    bool ShouldStop() const;
    // The exit code the run ended with, after printing why when it is not a success.
    int Outcome() const;
    void PrintSummary() const;
    // What happened in play: catches by height, enemy jumps, wins by multiplier.
    void PrintPlayTally() const;

    AppOptions m_Options;
    // The local ad network's behaviour, from --ads-config or its defaults.
    services::AdNetworkConfig m_AdsConfig;
    // Whether the bot plays (asked for, or the demo when there is no display).
    bool m_BotPlays = false;
    // Levels the bot plays before the run ends (0: no limit).
    int m_LevelLimit = 0;
    // Held before the world, so the store closes before its folder is released.
    std::optional<DataFolder> m_DataFolder;
    std::unique_ptr<rk::World> m_World;
    // The remote-config backend, when --remote-config names one; it ends before the world.
    std::unique_ptr<QuorvelSDKSlim::RemoteConfigConnection> m_RemoteConfig;
    std::unique_ptr<AppPlatform> m_Platform;
    std::unique_ptr<AutoplayBot> m_Bot;
    // The run's advert outcomes, for the summary; it ends before the world.
    std::unique_ptr<AdvertTally> m_AdvertTally;
    long long m_FramesRun = 0;
    // Times the game reached Playing.
    int m_LevelsStarted = 0;
    // Why a scene load failed during the run (empty: none did).
    std::string m_LoadFailure;
};
