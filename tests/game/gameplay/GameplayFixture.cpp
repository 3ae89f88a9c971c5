/*
 * Sets up a complete small game for a test and supplies the helpers that fill it. Construction
 * registers the component types first, then points the asset root at a new temporary folder,
 * writes a minimal configuration there and loads it, and last adds the pointer input and wakes the
 * managers. Levels are made as JSON text and parsed like files, so a test needs no level on disk.
 * Objects are created inactive, given their fields and then activated, because waking is when
 * components act on those fields.
 */
#include "GameplayFixture.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/gameplay/GameplayCoreTypes.h"
#include "sdk/core/Managers.h"
#include "sdk/core/SdkCoreTypes.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace gameplay_test
{

EventCounter::EventCounter(rk::Event<void()>& event) : m_Event(event)
{
    // The counter's address is both the subscription key and the handler's target, so the counter
    // must not move while subscribed.
    m_Event.Subscribe(this, [this] { ++count; });
}

EventCounter::~EventCounter()
{
    // Static events such as LevelManager::OnLastPlayer outlive the test, and a handler left in one
    // would write to a dead counter.
    m_Event.Unsubscribe(this);
}

GameplayFixture::GameplayFixture()
{
    rk::RegisterSceneTypes();
    rk::RegisterPhysicsTypes();
    rk::RegisterAnimTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterGameCoreTypes();
    RegisterGameplayCoreTypes();

    // mkdtemp overwrites the six X in place with a unique suffix, so it needs this writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-gameplay-XXXXXX").string();
    m_Assets = mkdtemp(pattern.data());
    rk::AssetPaths::SetRoot(m_Assets);
    std::filesystem::create_directories(m_Assets / "resources");
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // the configuration is asked for.
    std::ofstream(m_Assets / "resources" / "GameConfig.json") << R"({"format": 1, "type": "GameConfig"})";
    config = GameConfig::Instance();

    auto input = std::make_unique<rk::InputSystem>();
    auto source = std::make_unique<rk::ScriptedPointer>();
    // The raw pointer is taken before ownership moves to the input system; it stays usable while
    // the world keeps that system.
    pointer = source.get();
    input->SetPointerSource(std::move(source));
    world.AddSystem(std::move(input));

    rk::GameObject* holder = Inactive("Managers");
    auto* managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    storage = world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
    gameManager = world.CreateGameObject("Game", holder)->AddComponent<QuorvelSDKSlim::GameManager>();
    managers->Storage = storage;
    managers->GameManager = gameManager;
    holder->SetActive(true);
}

GameplayFixture::~GameplayFixture()
{
    rk::AssetPaths::SetRoot({});
    std::filesystem::remove_all(m_Assets);
}

nlohmann::json GameplayFixture::LevelDocument(const std::string& name,
                                              const std::vector<glm::vec3>& teammates)
{
    nlohmann::json players = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < teammates.size(); ++i)
    {
        const std::string child = "Teammate" + std::to_string(i);
        // Teammate 1 of "Level0" becomes "@Level0/Teammate1:PlayerController": the path from the
        // root, then the component type.
        players.push_back("@" + name + "/" + child + ":PlayerController");
        children.push_back({{"name", child},
                            {"transform", {{"position", {teammates[i].x, teammates[i].y, teammates[i].z}}}},
                            {"components", {{{"type", "PlayerController"}}}}});
    }
    return {{"format", 1},
            {"objects",
             {{{"name", name},
               {"components", {{{"type", "Level"}, {"Players", players}}}},
               {"children", children}}}}};
}

rk::AssetRef<rk::Prefab> GameplayFixture::Template(const nlohmann::json& document)
{
    const std::string name = document["objects"][0]["name"].get<std::string>();
    return rk::AssetRef<rk::Prefab>("levels/" + name + ".json", rk::Prefab::FromText(document.dump(), name));
}

void GameplayFixture::UseTemplates(std::vector<rk::AssetRef<rk::Prefab>> templates)
{
    config->Levels.LevelTemplates = std::move(templates);
}

PlayerController* GameplayFixture::MakeStartPlayer(const glm::vec3& position)
{
    rk::GameObject* object = Inactive("StartPlayer");
    object->transform()->SetPosition(position);
    auto* player = object->AddComponent<PlayerController>();
    // These are the player's own flags; the object itself stays inactive.
    player->m_IsActive = true;
    player->m_IsFirst = true;
    return player;
}

LevelManager* GameplayFixture::MakeLevelManager(PlayerController* startPlayer)
{
    rk::GameObject* object = Inactive("LevelManager");
    auto* levelManager = object->AddComponent<LevelManager>();
    levelManager->StartPlayer = startPlayer;
    // Activation builds the level at once, so the templates and the stored counter must be set
    // before this call.
    object->SetActive(true);
    return levelManager;
}

BallManager* GameplayFixture::MakeBall(const glm::vec3& position, int layer)
{
    rk::GameObject* object = Inactive("Ball");
    object->tag = "Ball";
    object->layer = layer;
    object->transform()->SetPosition(position);
    object->AddComponent<rk::SphereCollider>()->radius = 0.25f;
    auto* body = object->AddComponent<rk::Rigidbody>();
    // Kinematic and without gravity, the ball stays wherever a test puts its transform.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* ball = object->AddComponent<BallManager>();
    ball->RB = body;
    object->SetActive(true);
    return ball;
}

void GameplayFixture::StartPlaying()
{
    gameManager->StartGame();
}

void GameplayFixture::Frames(int frames)
{
    for (int i = 0; i < frames; ++i)
        world.RunFrame(1.f / 60.f);
}

void GameplayFixture::Seconds(float seconds)
{
    // A started frame counts as a whole one: 0.25 s gives 15 frames, 0.51 s gives 30.6 and so 31.
    Frames(static_cast<int>(std::ceil(seconds * 60.f)));
}

rk::GameObject* GameplayFixture::Inactive(const std::string& name, rk::GameObject* parent)
{
    rk::GameObject* object = world.CreateGameObject(name, parent);
    object->SetActive(false);
    return object;
}

} // namespace gameplay_test
