#include "app/GameApp.h"

#include "app/AppPlatform.h"
#include "game/registration/AllTypes.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/StorageManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
// The scene's asset path when the file lies in the assets folder, else the file name itself.
std::string AssetPathOf(const std::filesystem::path& file)
{
    std::error_code error;
    const auto relative =
        std::filesystem::relative(std::filesystem::absolute(file), rk::AssetPaths::Root(), error);
    if (error || relative.empty() || *relative.begin() == "..")
        return file.filename().string();
    return relative.generic_string();
}

nlohmann::json ReadDocument(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        throw rk::SceneError(file, "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        return nlohmann::json::parse(text.str());
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw rk::SceneError(file, "", std::string("invalid JSON: ") + error.what());
    }
}
} // namespace

GameApp::GameApp(AppOptions options) : m_Options(std::move(options)) {}

GameApp::~GameApp()
{
    // The world's systems use the window's context: tear the world down first.
    m_Bot.reset();
    m_World.reset();
    m_Platform.reset();
}

int GameApp::Run()
{
    SetUpWorld();
    if (!LoadStartScene())
        return 1;
    if (WantsAutoplay() && m_Platform->ScriptedInput())
        m_Bot = std::make_unique<AutoplayBot>(*m_Platform->ScriptedInput(), m_Options.levels);
    RunFrames();
    PrintSummary();
    return 0;
}

void GameApp::SetUpWorld()
{
    RegisterAllTypes();
    m_World = std::make_unique<rk::World>(m_Options.seed);
    const std::string dataDir = m_Options.ResolveDataDir();
    std::filesystem::create_directories(dataDir);
    m_World->application().isDevelopmentBuild = m_Options.dev;
    m_World->application().persistentDataPath = dataDir;
    rk::PlayerPrefs::Install(
        *m_World, std::make_unique<rk::SqliteKeyValueStore>(std::filesystem::path(dataDir) / "prefs.sqlite"));
    // Installed up front: the first tween may be made inside another system's hook.
    rk::TweenManager::Of(*m_World);
    m_Platform = std::make_unique<AppPlatform>(m_Options, *m_World);
}

bool GameApp::LoadStartScene()
{
    try
    {
        const nlohmann::json document = ReadDocument(m_Options.scene);
        rk::SceneManager::Of(*m_World).Activate(document, AssetPathOf(m_Options.scene), m_Options.scene);
        return true;
    }
    catch (const rk::SceneError& error)
    {
        std::cerr << error.what() << '\n';
        return false;
    }
}

void GameApp::RunFrames()
{
    while (!m_World->application().quitRequested && !m_Platform->IsFinished() &&
           (m_Options.frames == 0 || m_FramesRun < m_Options.frames) && !(m_Bot && m_Bot->IsDone()) &&
           m_Platform->PumpEvents())
    {
        if (m_Bot)
            m_Bot->Tick();
        m_World->RunFrame(m_Platform->NextFrameTime());
        m_Platform->PresentFrame();
        ++m_FramesRun;
    }
}

bool GameApp::WantsAutoplay() const
{
    return m_Options.autoplay || (!m_Options.headless && m_Platform->IsHeadless());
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
}
