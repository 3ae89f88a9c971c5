/*
 * Loads scenes from files in the temporary assets folder, both at once and through an asynchronous
 * operation. The tests check which roots remain, which scene is active and what is announced,
 * after loads that succeed and loads that fail. An asynchronous load moves on only as the world
 * runs frames, while its file is read on a worker, so the tests step frames until the operation
 * reaches the progress they need.
 */
#include "SceneFixture.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace scene_test
{
namespace
{

const char* kMenu = R"({"format": 1, "objects": [{"name": "MenuRoot", "components": [{"type": "Normal"}]}]})";
const char* kGame = R"({"format": 1, "objects": [{"name": "GameRoot", "components": [{"type": "Early"}]}]})";

class SceneManagerTest : public SceneFixture
{
protected:
    SceneManagerTest()
    {
        WriteAsset("scenes/Menu.json", kMenu);
        WriteAsset("scenes/Game.json", kGame);
    }

    // Runs frames until the worker has read and parsed the file (bounded, so a hang fails instead).
    void RunUntilProgress(const rk::AsyncOperation& operation, float progress)
    {
        // Stopping on isDone matters for a failed load, whose progress never reaches 1.
        for (int frame = 0; frame < 5000 && operation.progress() < progress && !operation.isDone(); ++frame)
        {
            world.RunFrame(0.016f);
            // Simulated frames take almost no real time; the sleep gives the worker a chance to
            // finish, up to about five seconds or more in all.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Root names of every loaded scene but the keep-alive one.
    std::vector<std::string> LoadedRoots()
    {
        std::vector<std::string> names;
        // The keep-alive scene is told apart by address, not by name.
        for (const auto& scene : world.Scenes())
            if (scene.get() != &world.DontDestroyOnLoadScene())
                for (const auto& root : scene->roots())
                    names.push_back(root->name);
        return names;
    }
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheOthersButKeepsTheKeepAliveObjects)
{
    rk::Scene* announced = nullptr;
    world.sceneLoaded.Subscribe(this, [&](rk::Scene* scene) { announced = scene; });
    rk::SceneManager::LoadScene("Menu");
    rk::GameObject* keeper = world.CreateGameObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    // Given as a full path here and as a bare name above; both forms are accepted, and the scene's
    // name is the file name without its extension.
    rk::Scene& game = rk::SceneManager::LoadScene("scenes/Game.json");
    EXPECT_EQ(&rk::SceneManager::GetActiveScene(), &game);
    EXPECT_EQ(game.name(), "Game");
    EXPECT_EQ(game.path(), "scenes/Game.json");
    EXPECT_EQ(announced, &game);
    EXPECT_EQ(LoadedRoots(), (std::vector<std::string>{"GameRoot"}));
    ASSERT_EQ(world.DontDestroyOnLoadScene().rootCount(), 1);
    EXPECT_EQ(world.DontDestroyOnLoadScene().roots()[0].get(), keeper);
    // The handler refers to a local variable, so it is removed before that goes out of scope.
    world.sceneLoaded.Unsubscribe(this);
}

TEST_F(SceneManagerTest, FailedLoadKeepsTheLoadedSceneAndAnnouncesNothing)
{
    rk::SceneManager::LoadScene("Menu");
    WriteAsset("scenes/Broken.json", R"({"format": 1, "objects": [{"components": [{"type": "Nope"}]}]})");
    int announcements = 0;
    // Subscribed after Menu has loaded, so only the two failing loads could raise the count.
    world.sceneLoaded.Subscribe(this, [&](rk::Scene*) { ++announcements; });
    // Broken can be read but names an unknown component type, while Absent has no file; both must
    // throw before the loaded scene is touched.
    EXPECT_THROW(rk::SceneManager::LoadScene("Broken"), rk::SceneError);
    EXPECT_THROW(rk::SceneManager::LoadScene("Absent"), rk::SceneError);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(LoadedRoots(), (std::vector<std::string>{"MenuRoot"}));
    world.sceneLoaded.Unsubscribe(this);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    rk::SceneManager::LoadScene("Menu");
    auto operation = rk::SceneManager::LoadSceneAsync("Game");
    // Set before any frame runs, so the load cannot activate first.
    operation->allowSceneActivation = false;
    RunUntilProgress(*operation, 0.9f);
    ASSERT_FLOAT_EQ(operation->progress(), 0.9f);
    // Further frames show that the load is really held at 0.9 and not just passing through it.
    for (int frame = 0; frame < 5; ++frame)
        world.RunFrame(0.016f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(LoadedRoots(), (std::vector<std::string>{"MenuRoot"}));

    bool completed = false;
    operation->completed.Subscribe(this, [&](rk::AsyncOperation*) { completed = true; });
    operation->allowSceneActivation = true;
    // One frame is enough once activation is allowed, because the reading is already done.
    world.RunFrame(0.016f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(operation->progress(), 1.f);
    EXPECT_TRUE(operation->error().empty());
    EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(LoadedRoots(), (std::vector<std::string>{"GameRoot"}));
}

TEST_F(SceneManagerTest, AsyncLoadOfABrokenFileFinishesWithTheError)
{
    rk::SceneManager::LoadScene("Menu");
    WriteAsset("scenes/Broken.json", R"({"format": 1, "objects": [{"name": "X", "layer": 99}]})");
    std::vector<std::string> announced;
    rk::SceneManager::Of(world).loadFailed.Subscribe(this, [&announced](const std::string& error)
                                                     { announced.push_back(error); });
    auto operation = rk::SceneManager::LoadSceneAsync("Broken");
    RunUntilProgress(*operation, 1.f);
    ASSERT_TRUE(operation->isDone());
    EXPECT_NE(operation->error().find("/objects/0/layer"), std::string::npos) << operation->error();
    EXPECT_EQ(announced, std::vector<std::string>{operation->error()}) << "the failure is announced once";
    // Done does not mean complete: a failed load ends with isDone true and progress below 1, so
    // callers have to look at the error.
    EXPECT_LT(operation->progress(), 1.f);
    EXPECT_EQ(LoadedRoots(), (std::vector<std::string>{"MenuRoot"}));
}

TEST_F(SceneManagerTest, WorldTornDownDuringAnAsyncLoadWaitsForTheReader)
{
    // Declared outside the block so that the operation outlives the world. No frame runs inside
    // the block, so the load is never finished, and the test also needs the world's destructor to
    // return.
    std::shared_ptr<rk::AsyncOperation> operation;
    {
        rk::World other;
        operation = rk::SceneManager::LoadSceneAsync("Game");
    }
    EXPECT_FALSE(operation->isDone());
}

} // namespace
} // namespace scene_test
