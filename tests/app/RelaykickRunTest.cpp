// Runs the real executable the way a player or CI would and checks what it leaves behind.

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{

using app_test::RunGame;
using app_test::RunResult;

// The summary's line of what happened in play.
const std::regex kTallyLine(
    R"(catches low (\d+), chest (\d+), jump (\d+); enemy jumps \d+; wins by multiplier((?: x\d+ \d+)+))");

// The sum of the wins in a " x2 1 x6 3" list.
int WinsCounted(const std::string& i_List)
{
    const std::regex entry(R"(x\d+ (\d+))");
    int wins = 0;
    for (auto it = std::sregex_iterator(i_List.begin(), i_List.end(), entry); it != std::sregex_iterator();
         ++it)
        wins += std::stoi((*it)[1]);
    return wins;
}

class RelaykickRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("relaykick-run-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(RelaykickRunTest, TwoHeadlessRunsCountTwoLaunchesAndStayAtTheFirstLevel)
{
    const std::string args = "--headless --frames 240 --data-dir " + dataDir.string();
    for (int run = 0; run < 2; ++run)
    {
        const RunResult result = RunGame(args);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("240 frames"), std::string::npos) << result.output;
    }
    rk::SqliteKeyValueStore store(dataDir / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 2);
    EXPECT_EQ(store.GetInt("HighScoreLevel", 1), 1);
}

TEST_F(RelaykickRunTest, HeadlessAutoplayPlaysTheAskedLevelsAndReportsThem)
{
    const RunResult result =
        RunGame("--headless --autoplay --levels 2 --seed 1 --data-dir " + dataDir.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("levels won 2, lost 0"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("levels started 2"), std::string::npos) << result.output;
    // Two levels of two passes each: at least four catches, and each win counted under its multiplier.
    std::smatch tally;
    ASSERT_TRUE(std::regex_search(result.output, tally, kTallyLine)) << result.output;
    EXPECT_GE(std::stoi(tally[1]) + std::stoi(tally[2]) + std::stoi(tally[3]), 4) << result.output;
    EXPECT_EQ(WinsCounted(tally[4]), 2) << result.output;
    rk::SqliteKeyValueStore store(dataDir / "prefs.sqlite");
    // Both completions were stored, and their coins paid through the result screens.
    EXPECT_EQ(store.GetInt("HighScoreLevel"), 3);
    const int coins = store.GetInt("CoinsAmount");
    EXPECT_GT(coins, 0);
    EXPECT_NE(result.output.find("; coins " + std::to_string(coins) + ";"), std::string::npos)
        << "the balance printed is the one stored\n"
        << result.output;
}

// The summary's lines that say what happened, without the log's time stamps.
std::string Summary(const std::string& i_Output)
{
    std::string summary;
    std::istringstream lines(i_Output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("relaykick: ", 0) == 0)
            summary += line + '\n';
    return summary;
}

TEST_F(RelaykickRunTest, TheSameSeedPlaysTheSameRunFrameForFrame)
{
    // Adverts are on: their callbacks come from the network's own thread, and loading reads files on
    // another, yet neither may change which frame anything happens in.
    const std::string args = "--headless --autoplay --levels 3 --seed 2 --data-dir ";
    const RunResult first = RunGame(args + (dataDir / "first").string());
    const RunResult second = RunGame(args + (dataDir / "second").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(first.output.find("rewarded videos watched"), std::string::npos) << first.output;
    EXPECT_EQ(Summary(first.output), Summary(second.output));
}

TEST_F(RelaykickRunTest, BrokenSceneStopsWithOneMessageNamingFileAndPath)
{
    std::filesystem::create_directories(dataDir);
    const auto scene = dataDir / "Broken.json";
    std::ofstream(scene)
        << R"({"format": 1, "objects": [{"name": "Managers", "components": [{"type": "NoSuchThing"}]}]})";
    const RunResult result =
        RunGame("--headless --frames 10 --data-dir " + dataDir.string() + " --scene " + scene.string());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(scene.string()), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("/objects/0/components/0"), std::string::npos) << result.output;
}

TEST_F(RelaykickRunTest, InvalidJsonAndMissingFileAreReportedNotCrashed)
{
    std::filesystem::create_directories(dataDir);
    const auto scene = dataDir / "Truncated.json";
    std::ofstream(scene) << R"({"format": 1, "objects": [)";
    for (const auto& file : {scene, dataDir / "Missing.json"})
    {
        const RunResult result =
            RunGame("--headless --frames 10 --data-dir " + dataDir.string() + " --scene " + file.string());
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(file.string()), std::string::npos) << result.output;
    }
}

TEST(RelaykickCommandLine, HelpExitsCleanlyAndUnknownFlagsFail)
{
    EXPECT_EQ(RunGame("--help").exitCode, 0);
    EXPECT_NE(RunGame("--no-such-flag").exitCode, 0);
}

} // namespace
