// The testing buttons: the test error's cadence, the level shortcuts, the scene reload and the crash test.

#include "DebugWorld.h"

#include "engine/log/Log.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneManager.h"
#include "sdk/debug/SdkDebugTypes.h"
#include "sdk/debug/TestingButtons.h"
#include "tests/engine/store/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace
{

using QuorvelSDKSlim::Debugging::TestingButtons;
using QuorvelSDKSlim::GameManagerV1::eGameState;

// Runs the component in a bare world without the game scene. The errors it raises are observed
// through the log, which LogCapture counts by level.
class TestingButtonsTest : public ::testing::Test
{
protected:
    TestingButtonsTest()
    {
        // Errors are counted from log output, so logging has to be on before a test runs its first
        // frame. The members, log among them, are already built when this body runs.
        rk::Log::SetEnabled(true);
        buttons = world.CreateGameObject("Testing")->AddComponent<TestingButtons>();
    }

    void Frames(int i_Count)
    {
        for (int i = 0; i < i_Count; ++i)
            world.RunFrame(1.f / 60.f);
    }
    int Errors() const { return log.Count(spdlog::level::err); }

    rk::World world{1};
    rk::test::LogCapture log;
    TestingButtons* buttons = nullptr;
};

// The first error comes on the first frame after the start, and the next ones follow 61 frames
// apart: frames 1, 62, 123 and 184.
TEST_F(TestingButtonsTest, TestErrorComesAtOnceThenEverySixtyFirstFrame)
{
    buttons->SimulateNonFatal();
    struct Mark
    {
        int frame;
        int errors;
    };
    // Each pair is a frame number and the errors counted up to it. Frames 61 and 122 are the last
    // quiet ones before an error, so a period one frame too short fails there, and one too long
    // fails at 62 and 123.
    const std::vector<Mark> marks{{1, 1}, {2, 1}, {61, 1}, {62, 2}, {122, 2}, {123, 3}, {184, 4}};
    int frame = 0;
    for (const Mark& mark : marks)
    {
        // Mark frames count from the start, so only the difference is run: from mark 2 to mark 61
        // that is 59 frames.
        Frames(mark.frame - frame);
        frame = mark.frame;
        EXPECT_EQ(Errors(), mark.errors) << "after frame " << mark.frame;
    }
}

// The test is stopped after 30 frames, before the second error would be due at frame 62. The 200
// quiet frames that follow would hold several errors if stopping had no effect.
TEST_F(TestingButtonsTest, StoppedTestRaisesNothingAndARestartRaisesAtOnce)
{
    Frames(100);
    EXPECT_EQ(Errors(), 0) << "nothing before the test is started";
    buttons->SimulateNonFatal();
    Frames(30);
    buttons->StopSimulateNonFatal();
    Frames(200);
    EXPECT_EQ(Errors(), 1);
    // A restart begins a new cadence, so the error is due on the very next frame and not after
    // what was left of the old wait.
    buttons->SimulateNonFatal();
    Frames(1);
    EXPECT_EQ(Errors(), 2);
}

TEST(TestingButtonsCrashTest, FatalCrashEndsTheProcessAtOnce)
{
    // In this style gtest runs the test binary again for the child process, which avoids forking a
    // process that may already have threads. The world is built inside the statement, so it exists
    // in the child that exits.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rk::World world{1};
            world.CreateGameObject("Testing")->AddComponent<TestingButtons>()->SimulateFatalCrash();
        },
        ::testing::ExitedWithCode(TestingButtons::k_FatalCrashExitCode), "");
}

// A build, a shortcut, and the state it leaves a played level in.
struct ShortcutCase
{
    const char* name;
    bool development;
    // A pointer to the member function to call, so one test body serves both shortcuts.
    void (TestingButtons::*shortcut)();
    eGameState after;
};

class TestingButtonsShortcutTest : public ::testing::TestWithParam<ShortcutCase>
{
};

// In a release build the shortcut must leave the level as it was, so those rows expect Playing,
// the state that StartGame sets up.
TEST_P(TestingButtonsShortcutTest, LevelShortcutsWorkOnlyInDevelopmentBuilds)
{
    DebugWorld scene;
    scene.Launch({.development = GetParam().development});
    scene.game->StartGame();
    auto* buttons = scene.world.CreateGameObject("Testing")->AddComponent<TestingButtons>();
    (buttons->*GetParam().shortcut)();
    EXPECT_EQ(scene.game->GameState, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, TestingButtonsShortcutTest,
    ::testing::Values(
        ShortcutCase{"DevFailed", true, &TestingButtons::SimulateLevelFailed, eGameState::GameOver},
        ShortcutCase{"DevCompleted", true, &TestingButtons::SimulateLevelCompleted, eGameState::Finished},
        ShortcutCase{"ReleaseFailed", false, &TestingButtons::SimulateLevelFailed, eGameState::Playing},
        ShortcutCase{"ReleaseCompleted", false, &TestingButtons::SimulateLevelCompleted,
                     eGameState::Playing}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

// Writes a one-object scene to a temporary folder, loads it, and asks the component in it to
// reload that scene. Success means the old component is gone and another one stands in its place.
TEST(TestingButtonsReloadTest, ReloadBuildsTheActiveSceneAfreshByItsName)
{
    const auto assets = std::filesystem::temp_directory_path() / "rk_testing_buttons_reload";
    std::filesystem::create_directories(assets / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is loaded from it.
    std::ofstream(assets / "scenes/Arena.json")
        << R"({"format": 1, "objects": [{"name": "Arena", "components": [{"type": "TestingButtons"}]}]})";
    rk::AssetPaths::SetRoot(assets);
    {
        // The scene file names its component by type, so the types must be registered before
        // LoadScene can build it. The enclosing block destroys the world before the asset root is
        // reset and the folder removed.
        rk::RegisterSceneTypes();
        QuorvelSDKSlim::RegisterSdkDebugTypes();
        rk::World world{1};
        rk::SceneManager::LoadScene("Arena");
        // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
        // loop below relies on that to see when the reload has happened.
        const rk::Ref<TestingButtons> before(world.FindObjectOfType<TestingButtons>());
        ASSERT_TRUE(before);
        before->ReloadScene();
        EXPECT_TRUE(before) << "the reload waits for the next frame";
        // The number of frames a reload takes is not fixed, so frames run until the old component
        // is gone. The deadline keeps a reload that never comes from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (before && std::chrono::steady_clock::now() < deadline)
        {
            world.RunFrame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(before);
        EXPECT_NE(world.FindObjectOfType<TestingButtons>(), nullptr);
        EXPECT_EQ(rk::SceneManager::GetActiveScene().name(), "Arena");
    }
    rk::AssetPaths::SetRoot({});
    std::filesystem::remove_all(assets);
}

} // namespace
