#include "SceneFixture.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scene_test
{
namespace
{

// Work queued for a load's held frames, on the simulated clock: the file is read in the first frame.
class SceneManagerHeldWorkTest : public SceneFixture
{
protected:
    SceneManagerHeldWorkTest()
    {
        WriteAsset("scenes/Menu.json", R"({"format": 1, "objects": [{"name": "MenuRoot"}]})");
        WriteAsset("scenes/Game.json", R"({"format": 1, "objects": [{"name": "GameRoot"}]})");
        rk::SceneManager::LoadScene("Menu");
    }

    // Queues a step that notes the frame it ran in, the load's progress and the active scene then.
    void QueueNoting(const std::string& label)
    {
        rk::SceneManager::Of(world).RunWhileHeld(
            [this, label]
            {
                ran.push_back(label + "@" + std::to_string(frame) + " " +
                              std::to_string(static_cast<int>(operation->progress() * 100)) + "% " +
                              rk::SceneManager::GetActiveScene().name());
            });
    }

    // Runs one frame and counts it.
    void Frame()
    {
        ++frame;
        world.RunFrame(0.016f);
    }

    // Runs frames until the load is done (bounded); the frame it finished in.
    int FramesUntilDone()
    {
        while (!operation->isDone() && frame < 50)
            Frame();
        return frame;
    }

    std::shared_ptr<rk::AsyncOperation> operation;
    std::vector<std::string> ran;
    int frame = 0;
};

TEST_F(SceneManagerHeldWorkTest, StepsRunOneAFrameAfterTheReadingFrameAndAllBeforeTheSceneActivates)
{
    // Allowed from the start: the steps still come first, and the frame that read the file runs none.
    for (const bool heldByTheCaller : {false, true})
    {
        SCOPED_TRACE(heldByTheCaller ? "held by the caller" : "allowed at once");
        rk::SceneManager::LoadScene("Menu");
        ran.clear();
        frame = 0;
        QueueNoting("a");
        QueueNoting("b");
        operation = rk::SceneManager::LoadSceneAsync("Game");
        operation->allowSceneActivation = !heldByTheCaller;
        if (heldByTheCaller)
        {
            for (int held = 0; held < 4; ++held)
                Frame();
            EXPECT_FALSE(operation->isDone());
            operation->allowSceneActivation = true;
        }
        const int doneIn = FramesUntilDone();
        EXPECT_EQ(ran, (std::vector<std::string>{"a@2 90% Menu", "b@3 90% Menu"}));
        EXPECT_EQ(doneIn, heldByTheCaller ? 5 : 4);
        EXPECT_TRUE(operation->error().empty()) << operation->error();
        EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Game");
    }
}

TEST_F(SceneManagerHeldWorkTest, AStepMayQueueMoreWhichAlsoRunBeforeTheSceneActivates)
{
    rk::SceneManager::Of(world).RunWhileHeld([this] { QueueNoting("queued by a step"); });
    QueueNoting("first");
    operation = rk::SceneManager::LoadSceneAsync("Game");
    FramesUntilDone();
    EXPECT_EQ(ran, (std::vector<std::string>{"first@3 90% Menu", "queued by a step@4 90% Menu"}));
    EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneManagerHeldWorkTest, AStepThatFindsABrokenAssetFailsTheLoadAndDropsTheRest)
{
    std::vector<std::string> announced;
    rk::SceneManager::Of(world).loadFailed.Subscribe(this, [&announced](const std::string& error)
                                                     { announced.push_back(error); });
    rk::SceneManager::Of(world).RunWhileHeld(
        [] { throw rk::SceneError("GameConfig.json", "/Levels", "broken"); });
    QueueNoting("after the broken one");
    operation = rk::SceneManager::LoadSceneAsync("Game");
    FramesUntilDone();
    ASSERT_TRUE(operation->isDone());
    EXPECT_NE(operation->error().find("GameConfig.json"), std::string::npos) << operation->error();
    EXPECT_EQ(announced, std::vector<std::string>{operation->error()});
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Menu");

    // The next load is not held back by what the failed one left.
    operation = rk::SceneManager::LoadSceneAsync("Game");
    FramesUntilDone();
    EXPECT_TRUE(operation->error().empty()) << operation->error();
    EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Game");
    rk::SceneManager::Of(world).loadFailed.Unsubscribe(this);
}

} // namespace
} // namespace scene_test
