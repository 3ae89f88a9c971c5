/*
 * Builds the managers under a holder object in a world of its own and keeps a log of their events
 * for tests to read. Launch subscribes the recorder, creates and links the components, then wakes
 * them and runs a frame, in that order; TakeEvents hands over the log and empties it.
 */
#include "GameScene.h"

#include "engine/scene/RegisterSceneTypes.h"
#include "game/core/GameCoreTypes.h"
#include "sdk/core/SdkCoreTypes.h"

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

GameScene::GameScene()
{
    rk::RegisterSceneTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterGameCoreTypes();
    // Refuses every URL, so a test cannot open anything on the machine unless it installs its own
    // opener.
    world.application().urlOpener = [](const std::string&) { return false; };
}

void GameScene::Launch()
{
    // Comes first so that events raised during the wake are logged too.
    RecordEvents();
    // Holds back the wakes, so both references are set before a manager wakes.
    world.BeginLoadBatch();
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    game = world.CreateGameObject("GameManager", holder)->AddComponent<QuorvelSDKSlim::GameManager>();
    storage = world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
    managers->Storage = storage;
    managers->GameManager = game;
    world.EndLoadBatch();
    world.RunFrame(0.02f);
}

std::vector<std::string> GameScene::TakeEvents()
{
    std::vector<std::string> taken = std::move(m_Events);
    // A moved-from vector has an unspecified content, so it is cleared before reuse.
    m_Events.clear();
    return taken;
}

void GameScene::RecordEvents()
{
    const std::vector<std::pair<const char*, rk::Event<void()>*>> events{
        {"OnGameReset", &GameManagerBase::OnGameReset},
        {"OnGamePause", &GameManagerBase::OnGamePause},
        {"OnGameUnPause", &GameManagerBase::OnGameUnPause},
        {"OnLevelReset", &GameManagerBase::OnLevelReset},
        {"OnLevelContinue", &GameManagerBase::OnLevelContinue},
        {"OnLevelStarted", &GameManagerBase::OnLevelStarted},
        {"OnLevelCompleted", &GameManagerBase::OnLevelCompleted},
        {"OnLevelLoaded", &GameManagerBase::OnLevelLoaded},
        {"OnLevelFailed", &GameManagerBase::OnLevelFailed},
        {"OnLevelFailedNoContinue", &GameManagerBase::OnLevelFailedNoContinue},
    };
    for (const auto& [name, event] : events)
        event->Subscribe(this, [this, name = std::string(name)] { m_Events.push_back(name); });
}
