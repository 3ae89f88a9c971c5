#pragma once
// Loading whole scenes: replacing the loaded ones, synchronously or over frames.

#include "engine/core/WorldSystem.h"
#include "engine/scene/AsyncOperation.h"

#include <nlohmann/json.hpp>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rk
{

class Scene;
class World;

// Per-world scene loading. Paths are under the assets folder ("scenes/Game.json"); a bare name
// ("Game") means scenes/<name>.json. Failed loads throw SceneError and leave the loaded scenes as they were.
class SceneManager final : public WorldSystem
{
public:
    // A manager for `world`; use Of() to get the world's one.
    explicit SceneManager(World& world) : m_World(world) {}
    // Waits for file reads still running.
    ~SceneManager() override;

    // The manager of `world`, created on first use.
    static SceneManager& Of(World& world);
    // Loads a scene in the current world, unloading every other one but the keep-alive scene.
    static Scene& LoadScene(const std::string& path);
    // Starts loading a scene in the current world; it is read off the main thread and built on it.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
    // Loads a scene from document text in the current world (tests, tools); errors name `name`.json.
    static Scene& LoadSceneFromText(const std::string& text, const std::string& name);
    // The current world's active scene.
    static Scene& GetActiveScene();

    // Builds `document` as the scene of `assetPath`, replacing the loaded scenes; errors name `fileName`
    // (default: the file of `assetPath`).
    Scene& Activate(const nlohmann::json& document, const std::string& assetPath, std::string fileName = {});
    // Starts an asynchronous load in this world.
    std::shared_ptr<AsyncOperation> StartAsync(const std::string& path);
    // Advances asynchronous loads: activates the ones read, parsed and allowed.
    void OnFrameStart(float unscaledDt) override;

    // The asset path a scene name or path stands for.
    static std::string ScenePath(const std::string& nameOrPath);

private:
    struct Parsed
    {
        nlohmann::json document;
        std::string error;
    };
    struct PendingLoad
    {
        std::string assetPath;
        std::shared_ptr<AsyncOperation> operation;
        std::future<Parsed> parsing;
        std::optional<Parsed> parsed;
    };

    bool Advance(PendingLoad& load);
    bool Fail(PendingLoad& load, const std::string& error);

    World& m_World;
    std::vector<PendingLoad> m_Pending;
};

} // namespace rk
