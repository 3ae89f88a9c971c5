#pragma once
// A fresh world per test with the game's managers, a configuration read from a private assets folder,
// a scripted pointer and helpers that build level templates and teammates in code.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace gameplay_test
{

// Layer of the catch zones the prediction ray looks for.
constexpr int kZoneLayer = 8;
// Layer of the ball itself.
constexpr int kBallLayer = 9;

// Counts the raises of a parameterless event while the counter lives.
class EventCounter
{
public:
    // Starts counting raises of `event`.
    explicit EventCounter(rk::Event<void()>& event);
    ~EventCounter();
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    // Raises seen so far.
    int count = 0;

private:
    rk::Event<void()>& m_Event;
};

// World, managers, configuration and pointer shared by the gameplay tests.
class GameplayFixture : public ::testing::Test
{
protected:
    GameplayFixture();
    ~GameplayFixture() override;

    // A level template document whose root is `name`, with one teammate per position.
    static nlohmann::json LevelDocument(const std::string& name, const std::vector<glm::vec3>& teammates);
    // A loaded template from a document.
    static rk::AssetRef<rk::Prefab> Template(const nlohmann::json& document);
    // Uses `templates` as the configuration's level list.
    void UseTemplates(std::vector<rk::AssetRef<rk::Prefab>> templates);
    // A start player standing at `position`, not yet enabled.
    PlayerController* MakeStartPlayer(const glm::vec3& position);
    // A level manager with `startPlayer`, enabled so that it builds the level for the stored counter.
    LevelManager* MakeLevelManager(PlayerController* startPlayer);
    // A ball at `position` with a sphere body on layer `layer`, held (kinematic) as in the scene.
    BallManager* MakeBall(const glm::vec3& position, int layer = 0);
    // Makes the game state Playing.
    void StartPlaying();
    // Runs `frames` frames of 1/60 s.
    void Frames(int frames);
    // Runs frames of 1/60 s for about `seconds`.
    void Seconds(float seconds);
    // An object with its components not yet woken; activate it once its fields are set.
    rk::GameObject* Inactive(const std::string& name, rk::GameObject* parent = nullptr);

    std::filesystem::path m_Assets;
    rk::World world{11};
    rk::ScriptedPointer* pointer = nullptr;
    GameConfig* config = nullptr;
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    QuorvelSDKSlim::GameManager* gameManager = nullptr;
};

} // namespace gameplay_test
