// Every kind of run ends, in the folder it should play in: by its limit, by a stop signal, or at once with
// one line when it cannot run.

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace app_test
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Environment of a machine without any display: the X and Wayland drivers find nothing, and the windowless
// drivers are not asked for.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";

// A kind of run and the stop signal sent to it.
struct SignalCase
{
    // Names the case in test names.
    const char* name;
    // The run's flags, before --data-dir.
    const char* arguments;
    // The signal sent once the game scene has loaded and counted the launch.
    int signal;
};

class RelaykickSignalTest : public ::testing::TestWithParam<SignalCase>
{
};

TEST_P(RelaykickSignalTest, EndsAtTheNextFrameWithTheStoreSavedAndTheSummaryPrinted)
{
    ScratchFolder data;
    // The tests' environment names SDL's offscreen driver, so a run without --headless opens a real window.
    // Mesa's software driver keeps memory to the end of the process, which a sanitizer build would report.
    RelaykickProcess game(std::string(GetParam().arguments) + " --data-dir " + data.Arg(),
                          "ASAN_OPTIONS=detect_leaks=0");
    // A software-rendered window shows the loading scene for a few seconds first.
    ASSERT_TRUE(WaitForLaunch(data.Path(), 1, 60s)) << "the game scene never counted the launch";
    game.Signal(GetParam().signal);
    const std::optional<RunResult> result = game.Wait(5s);
    ASSERT_TRUE(result) << "still running after the signal";
    EXPECT_EQ(result->exitCode, 128 + GetParam().signal) << result->output;
    EXPECT_NE(result->output.find("levels won"), std::string::npos) << result->output;
    EXPECT_NE(result->output.find("levels started"), std::string::npos) << result->output;
    EXPECT_NE(result->output.find(GetParam().signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"),
              std::string::npos)
        << result->output;
    EXPECT_EQ(rk::SqliteKeyValueStore(data.Path() / "prefs.sqlite").GetInt("GameLaunchCount"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RelaykickSignalTest,
    ::testing::Values(SignalCase{"HeadlessBotInterrupted", "--headless --autoplay", SIGINT},
                      SignalCase{"HeadlessBotTerminated", "--headless --autoplay", SIGTERM},
                      SignalCase{"HeadlessFramesInterrupted", "--headless --frames 1000000000", SIGINT},
                      SignalCase{"WindowTerminated", "", SIGTERM},
                      SignalCase{"WindowInterrupted", "", SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RelaykickRunEnd, WithoutADisplayAShortDemoPlaysInATemporaryFolder)
{
    ScratchFolder home;
    const std::string environment =
        kNoDisplay + " HOME=" + home.Arg() + " XDG_DATA_HOME=" + (home.Path() / "xdg").string();
    const RunResult result = RunGame("", environment);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("no display available; the bot plays a headless demo of 3 levels"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("levels started 3"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(home.Path() / "xdg" / "relaykick")) << "the player's save was touched";
    EXPECT_FALSE(fs::exists(home.Path() / ".local")) << "the player's save was touched";
}

TEST(RelaykickRunEnd, TheBotPlaysInATemporaryFolderUnlessOneIsNamed)
{
    ScratchFolder home;
    const RunResult result = RunGame("--headless --autoplay --levels 1", "XDG_DATA_HOME=" + home.Arg());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Occurrences(result.output, "the bot plays in the temporary data folder"), 1) << result.output;
    EXPECT_FALSE(fs::exists(home.Path() / "relaykick"));
}

TEST(RelaykickRunEnd, AnUnusableDataFolderStopsWithOneLineInsteadOfAborting)
{
    ScratchFolder scratch;
    std::ofstream(scratch.Path() / "file") << "not a folder";
    struct Case
    {
        fs::path folder;
        const char* why;
    };
    const std::vector<Case> cases{
        {scratch.Path() / "file", "it is a file"},
        {scratch.Path() / "file" / "below", "cannot create the data folder"},
    };
    for (const Case& c : cases)
    {
        const RunResult result = RunGame("--headless --frames 10 --data-dir " + c.folder.string());
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.folder.string()), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.why), std::string::npos) << result.output;
        EXPECT_EQ(Occurrences(result.output, "\n"), 1) << result.output;
    }
}

TEST(RelaykickRunEnd, ASecondInstanceOnTheSameFolderStopsUnlessItIsAHeadlessBot)
{
    ScratchFolder data;
    RelaykickProcess first("--headless --frames 1000000000 --data-dir " + data.Arg());
    for (int wait = 0; wait < 100 && !fs::exists(data.Path() / "prefs.sqlite"); ++wait)
        std::this_thread::sleep_for(50ms);

    const RunResult player = RunGame("--headless --frames 10 --data-dir " + data.Arg());
    EXPECT_EQ(player.exitCode, 1) << player.output;
    EXPECT_NE(player.output.find("the data folder " + data.Arg() + " is in use by another relaykick"),
              std::string::npos)
        << player.output;

    const RunResult bot = RunGame("--headless --autoplay --levels 1 --data-dir " + data.Arg());
    EXPECT_EQ(bot.exitCode, 0) << bot.output;
    EXPECT_NE(bot.output.find("this headless bot run uses a temporary folder"), std::string::npos)
        << bot.output;

    first.Signal(SIGINT);
    ASSERT_TRUE(first.Wait(5s));
    rk::SqliteKeyValueStore store(data.Path() / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 1) << "only the first instance played in the folder";
    EXPECT_EQ(store.GetInt("TotalGameWins"), 0);
}

TEST(RelaykickRunEnd, AScreenshotWhoseTimeNeverComesFailsWithOneLine)
{
    ScratchFolder data;
    const fs::path shot = data.Path() / "shot.png";
    const RunResult result =
        RunGame("--frames 10 --screenshot " + shot.string() + " --at 5 --data-dir " + data.Arg(),
                "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("before the screenshot at 5 s"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(shot));
}

} // namespace
} // namespace app_test
