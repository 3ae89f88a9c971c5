#pragma once
// Loading whole scenes: replacing the loaded ones, synchronously or over frames.

#include "engine/core/WorldSystem.h"
#include "engine/scene/AsyncOperation.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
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
    // Queues work for the frames an asynchronous load spends ready but held back: one step a frame from
    // the frame after it became ready, and every step before it activates. A step may queue more; one
    // that throws SceneError fails the load.
    void RunWhileHeld(std::function<void()> step);

    // The asset path a scene name or path stands for.
    static std::string ScenePath(const std::string& nameOrPath);

    // Raised with the message of every asynchronous load that failed, after its operation finished.
    Event<void(const std::string&)> loadFailed;

private:
    // A scene document read off the main thread.
    struct Parsed
    {
        // The parsed document (shared, so that this header need not see the JSON library).
        std::shared_ptr<const nlohmann::json> document;
        // Why reading or parsing failed; empty on success.
        std::string error;
    };
    // An asynchronous load not yet activated.
    struct PendingLoad
    {
        // The scene file being loaded.
        std::string assetPath;
        // What the caller watches.
        std::shared_ptr<AsyncOperation> operation;
        // The background read and parse.
        std::future<Parsed> parsing;
        // Its result once collected.
        std::optional<Parsed> parsed;
    };

    // Moves a load on; true once it is finished or failed.
    bool Advance(PendingLoad& load);
    // Runs the next step queued for a held load; true when it failed the load.
    bool RunHeldStep(PendingLoad& load);
    // Logs and reports the failure; always true (the load is over).
    bool Fail(PendingLoad& load, const std::string& error);

    // The world scenes are activated in.
    World& m_World;
    // Loads started and not finished.
    std::vector<PendingLoad> m_Pending;
    // Work waiting for a ready load's held frames.
    std::deque<std::function<void()>> m_HeldSteps;
};

} // namespace rk
