#include "app/GameApp.h"

#include "app/AppPlatform.h"
#include "app/AssetFolder.h"
#include "app/StopSignals.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/AdvertTally.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/PlayTally.h"
#include "game/registration/AllTypes.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/remote/RemoteConfigConnection.h"
#include "services/adnet/AdNetworkConfigError.h"
#include "services/adnet/AdNetworkSystem.h"
#include "services/analytics/AnalyticsServiceHub.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

#include <filesystem>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include "web/StartWarmUp.h"

#include <emscripten.h>
#endif

namespace
{

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

// The start scene's file and its path under the assets folder.
struct StartScene
{
    // The file to read.
    std::filesystem::path file;
    // Its asset path when it lies in the assets folder, else its file name.
    std::string assetPath;
};

std::string AssetPathOf(const std::filesystem::path& file)
{
    std::error_code error;
    const auto relative =
        std::filesystem::relative(std::filesystem::absolute(file), rk::AssetPaths::Root(), error);
    if (error || relative.empty() || *relative.begin() == "..")
        return file.filename().string();
    return relative.generic_string();
}

// A file that exists is taken as given; anything else names a scene under the assets folder.
StartScene ResolveScene(const std::string& scene)
{
    std::error_code error;
    if (std::filesystem::exists(scene, error) || !rk::AssetPaths::IsValid(scene))
        return {scene, AssetPathOf(scene)};
    return {rk::AssetPaths::Resolve(scene), scene};
}

} // namespace

GameApp::GameApp(AppOptions options) : m_Options(std::move(options)) {}

GameApp::~GameApp()
{
    // The world's systems use the window's context: tear the world down first. The store closes with it,
    // writing what it still holds.
    m_Bot.reset();
    m_AdvertTally.reset();
    m_RemoteConfig.reset();
    m_World.reset();
    m_Platform.reset();
    // The analytics uploads get their last moments while the data folder still exists.
    services::AnalyticsServiceHub::Install(nullptr);
}

int GameApp::Run()
{
    if (!FindAssets() || !ReadAdsConfig())
        return 1;
    SetUpWorld();
    if (!PlanRun())
        return 1;
    ConnectAdNetwork();
    InstallStore();
    WatchGame();
    ConnectRemoteConfig();
    if (!LoadStartScene())
        return 1;
    if (m_BotPlays && m_Platform->ScriptedInput())
        m_Bot = std::make_unique<AutoplayBot>(*m_Platform->ScriptedInput(), m_LevelLimit, 0,
                                              BotSkill{m_Options.botSkill, m_Options.seed});
    RunFrames();
    PrintSummary();
    return Outcome();
}

bool GameApp::FindAssets()
{
    std::string problem;
    const std::optional<std::filesystem::path> root = AssetFolder::Find(problem);
    if (!root)
    {
        std::cerr << "relaykick: " << problem << '\n';
        return false;
    }
    rk::AssetPaths::SetRoot(*root);
    return true;
}

void GameApp::SetUpWorld()
{
    RegisterAllTypes();
    m_World = std::make_unique<rk::World>(m_Options.seed);
    m_World->application().isDevelopmentBuild = m_Options.dev;
    m_World->application().productName = "Relay Kick";
    // Installed up front: the first tween may be made inside another system's hook.
    rk::TweenManager::Of(*m_World);
    m_Platform = std::make_unique<AppPlatform>(m_Options, *m_World);
}

bool GameApp::PlanRun()
{
    const bool noDisplay = !m_Options.headless && m_Platform->IsHeadless();
    m_BotPlays = m_Options.autoplay || noDisplay;
    m_LevelLimit = m_Options.levels;
    if (noDisplay && !m_Options.screenshot.empty())
    {
        std::cerr << "relaykick: no display available, so no screenshot can be taken\n";
        return false;
    }
    if (noDisplay && !m_Options.autoplay)
    {
        m_LevelLimit = kDemoLevels;
        std::cout << "relaykick: no display available; the bot plays a headless demo of " << kDemoLevels
                  << " levels\n";
    }
    else if (noDisplay)
    {
        std::cout << "relaykick: no display available; running headless\n";
    }
    return TakeDataFolder();
}

bool GameApp::TakeDataFolder()
{
    // A bot's progress is not the player's: unless a folder is named, it plays in a throw-away one.
    const bool temporary = m_BotPlays && m_Options.dataDir.empty();
    DataFolder::Opening opening =
        temporary
            ? DataFolder::OpenTemporary()
            : DataFolder::Open(m_Options.dataDir.empty() ? AppOptions::PlayerDataDir() : m_Options.dataDir);
    if (!opening.folder && opening.failure == DataFolder::Failure::InUse && m_BotPlays &&
        m_Platform->IsHeadless())
    {
        std::cout << "relaykick: " << opening.problem << "; this headless bot run uses a temporary folder\n";
        opening = DataFolder::OpenTemporary();
    }
    if (!opening.folder)
    {
        std::cerr << "relaykick: " << opening.problem << '\n';
        return false;
    }
    m_DataFolder = std::move(opening.folder);
    if (temporary)
        std::cout << "relaykick: the bot plays in the temporary data folder " << m_DataFolder->Path().string()
                  << " (the player's save is not touched)\n";
    InstallAnalyticsServices();
    return true;
}

void GameApp::InstallAnalyticsServices()
{
    services::AnalyticsServiceConfig config;
    config.folder = m_DataFolder->Path() / "analytics";
    config.endpoint = m_Options.analyticsEndpoint;
    config.developmentBuild = m_Options.dev;
    services::AnalyticsServiceHub::Install(std::make_unique<services::AnalyticsServiceHub>(config));
}

bool GameApp::ReadAdsConfig()
{
    try
    {
        if (!m_Options.adsConfig.empty())
            m_AdsConfig = services::AdNetworkConfig::LoadFile(m_Options.adsConfig);
        return true;
    }
    catch (const services::AdNetworkConfigError& error)
    {
        std::cerr << "relaykick: --ads-config " << error.what() << '\n';
        return false;
    }
}

void GameApp::ConnectAdNetwork()
{
    services::AdNetworkSystem::Options options;
    options.config = m_AdsConfig;
    options.seed = m_Options.seed;
    // Nobody is there to press a creative's close control in a headless or bot run.
    options.selfClosing = m_Platform->IsHeadless() || m_BotPlays;
    // On the simulated clock every frame sees the callbacks issued before it, so a seed repeats a run.
    options.repeatable = m_Platform->IsHeadless();
    if (const rk::Window* window = m_Platform->GameWindow())
    {
        options.window = window->NativeWindow();
        options.glContext = window->NativeContext();
    }
    services::AdNetworkSystem::Install(*m_World, std::move(options));
}

void GameApp::InstallStore()
{
    const std::filesystem::path& folder = m_DataFolder->Path();
    m_World->application().persistentDataPath = folder.string();
    rk::PlayerPrefs::Install(*m_World, std::make_unique<rk::SqliteKeyValueStore>(folder / "prefs.sqlite"));
}

void GameApp::ConnectRemoteConfig()
{
    if (m_Options.remoteConfig.empty())
        return;
    services::RemoteConfigOptions options;
    options.source = m_Options.remoteConfig;
    m_RemoteConfig = std::make_unique<QuorvelSDKSlim::RemoteConfigConnection>(*m_World, std::move(options));
}

void GameApp::WatchGame()
{
    GameManagerBase::OnLevelStarted.Subscribe(this, [this] { ++m_LevelsStarted; });
    m_AdvertTally = std::make_unique<AdvertTally>();
    rk::SceneManager::Of(*m_World).loadFailed.Subscribe(this,
                                                        [this](const std::string& error)
                                                        {
                                                            if (m_LoadFailure.empty())
                                                                m_LoadFailure = error;
                                                        });
}

bool GameApp::LoadStartScene()
{
    try
    {
        CheckResources();
#ifdef __EMSCRIPTEN__
        // No thread reads ahead on a page: the first loads also run in the frames the loading scene waits.
        StartWarmUp::Queue(*m_World);
#endif
        const StartScene start = ResolveScene(m_Options.scene);
        const std::string fileName = start.file.string();
        rk::SceneManager::Of(*m_World).Activate(rk::AssetDocument::LoadFile(start.file, fileName),
                                                start.assetPath, fileName);
        return true;
    }
    catch (const rk::SceneError& error)
    {
        std::cerr << error.what() << '\n';
        return false;
    }
}

void GameApp::CheckResources()
{
    // The loading scene holds the game scene back for a while: the check runs in those frames, still before
    // the game scene wakes, instead of before a first frame that needs none of it. Any other start scene
    // may use the resources at once, so it is checked before it is built.
    if (m_Options.scene == AppOptions().scene)
        rk::SceneManager::Of(*m_World).RunWhileHeld([] { rk::Resources::CheckAll(); });
    else
        rk::Resources::CheckAll();
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one frame per animation frame. Run never returns; this run lives on in the
// page until the loop ends.
void GameApp::RunFrames()
{
    emscripten_set_main_loop_arg(
        [](void* self)
        {
            GameApp& app = *static_cast<GameApp*>(self);
            if (app.ShouldStop() || !app.m_Platform->PumpEvents())
            {
                emscripten_cancel_main_loop();
                app.PrintSummary();
                // Names a failed load, which stops the page's run as it stops a native one.
                static_cast<void>(app.Outcome());
                return;
            }
            app.RunOneFrame();
        },
        this, 0, true);
}
#else
void GameApp::RunFrames()
{
    while (!ShouldStop() && m_Platform->PumpEvents())
        RunOneFrame();
}
#endif

void GameApp::RunOneFrame()
{
    if (m_Bot)
        m_Bot->Tick();
    m_World->RunFrame(m_Platform->NextFrameTime());
    m_Platform->PresentFrame();
    ++m_FramesRun;
}

bool GameApp::ShouldStop() const
{
    return StopSignals::Received() || !m_LoadFailure.empty() || m_World->application().quitRequested ||
           m_Platform->IsFinished() || (m_Options.frames > 0 && m_FramesRun >= m_Options.frames) ||
           (m_Bot && m_Bot->IsDone());
}

int GameApp::Outcome() const
{
    if (const std::optional<int> signal = StopSignals::Received())
    {
        std::cout << "relaykick: stopped by " << StopSignals::NameOf(*signal) << std::endl;
        return StopSignals::ExitStatusOf(*signal);
    }
    if (!m_LoadFailure.empty())
    {
        std::cerr << "relaykick: " << m_LoadFailure << '\n';
        return 1;
    }
    if (const std::optional<std::string> problem = m_Platform->ScreenshotProblem())
    {
        std::cerr << "relaykick: " << *problem << '\n';
        return 1;
    }
    return 0;
}

void GameApp::PrintSummary() const
{
    std::cout << "relaykick: " << m_FramesRun << " frames, " << m_World->time().time << " s of game time\n";
    const int coins = QuorvelSDKSlim::StorageManager::IsInstanceNull()
                          ? 0
                          : QuorvelSDKSlim::StorageManager::Instance()->CoinsAmount();
    const int won = m_Bot ? m_Bot->Stats().won : 0;
    const int lost = m_Bot ? m_Bot->Stats().lost : 0;
    std::cout << "relaykick: levels won " << won << ", lost " << lost << "; coins " << coins << "; time "
              << m_World->time().time << " s\n";
    std::cout << "relaykick: levels started " << m_LevelsStarted << '\n';
    if (m_AdvertTally)
        std::cout << "relaykick: " << m_AdvertTally->SummaryLine() << '\n';
    PrintPlayTally();
}

void GameApp::PrintPlayTally() const
{
    const PlayTally::Counts& counts = PlayTally::Current();
    std::cout << "relaykick: catches low " << counts.lowCatches << ", chest " << counts.chestCatches
              << ", jump " << counts.jumpCatches << "; enemy jumps " << counts.enemyJumps
              << "; wins by multiplier";
    if (counts.winsByMultiplier.empty())
        std::cout << " none";
    for (const auto& [multiplier, wins] : counts.winsByMultiplier)
        std::cout << " x" << multiplier << ' ' << wins;
    std::cout << std::endl;
}
