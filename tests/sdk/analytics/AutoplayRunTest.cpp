// A real headless run of the game played by the bot: what the analytics services recorded in its data folder.

#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

constexpr int k_Levels = 6;

std::vector<Json> Lines(const std::filesystem::path& i_File)
{
    std::vector<Json> lines;
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// The names (or design ids) of the level events of one service, in recorded order.
std::vector<std::string> LevelEvents(const std::vector<Json>& i_Lines, const char* i_Field)
{
    std::vector<std::string> events;
    for (const Json& line : i_Lines)
    {
        const std::string name = line.value(i_Field, "");
        if (name.starts_with("Level") || name.starts_with("level_"))
            events.push_back(name);
    }
    return events;
}

class AutoplayRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = new app_test::ScratchFolder();
        s_Result = new app_test::RunResult(app_test::RunGame("--headless --autoplay --levels " +
                                                             std::to_string(k_Levels) +
                                                             " --seed 1 --data-dir " + s_Folder->Arg()));
    }
    static void TearDownTestSuite()
    {
        delete s_Result;
        delete s_Folder;
    }
    void SetUp() override { ASSERT_EQ(s_Result->exitCode, 0) << s_Result->output; }

    static std::vector<Json> Recorded(const char* i_Service)
    {
        return Lines(s_Folder->Path() / "analytics" / (std::string(i_Service) + ".jsonl"));
    }

    // What the event-report service says each level ended with, in order ("win" or "lose").
    static std::vector<std::string> Outcomes()
    {
        std::vector<std::string> outcomes;
        for (const Json& line : Recorded("event-report"))
            if (line.value("name", "") == "level_finish")
                outcomes.push_back(line["params"]["result"]);
        return outcomes;
    }

    static inline app_test::ScratchFolder* s_Folder = nullptr;
    static inline app_test::RunResult* s_Result = nullptr;
};

TEST_F(AutoplayRun, RecordsOneLaunchBeforeTheLevels)
{
    const std::vector<Json> app = Recorded("app-events");
    int launches = 0;
    bool levelBefore = false;
    for (const Json& line : app)
    {
        const std::string name = line.value("name", "");
        if (name == "LogAppLaunchEvent")
            ++launches;
        else if (name == "LevelStarted" && launches == 0)
            levelBefore = true;
    }
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(levelBefore) << "the bot waits on the welcome screen past the 2 s of the launch event";
    int designLaunches = 0;
    for (const Json& line : Recorded("design"))
        designLaunches += line.value("id", "").starts_with("LogAppLaunchEvent:GameLaunchCount:1") ? 1 : 0;
    EXPECT_EQ(designLaunches, 1);
}

TEST_F(AutoplayRun, EveryLevelStartsThenEndsInEveryService)
{
    const std::vector<std::string> outcomes = Outcomes();
    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(k_Levels));
    std::vector<std::string> appExpected, designExpected, progressionExpected, reportExpected;
    int level = 1;
    for (const std::string& outcome : outcomes)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", level);
        const bool won = outcome == "win";
        appExpected.push_back("LevelStarted");
        appExpected.push_back(won ? "LevelCompleted" : "LevelFailed");
        designExpected.push_back(std::string("LevelStarted:LevelId:") + text);
        designExpected.push_back(std::string(won ? "LevelCompleted" : "LevelFailed") + ":LevelId:" + text);
        progressionExpected.push_back(std::string("start ") + text);
        progressionExpected.push_back(std::string(won ? "complete " : "fail ") + text);
        reportExpected.push_back("level_start " + std::to_string(level));
        reportExpected.push_back("level_finish " + std::to_string(level));
        level += won ? 1 : 0;
    }
    EXPECT_EQ(LevelEvents(Recorded("app-events"), "name"), appExpected);
    EXPECT_EQ(LevelEvents(Recorded("design"), "id"), designExpected);
    std::vector<std::string> progression, report;
    for (const Json& line : Recorded("design"))
        if (line.value("kind", "") == "progression")
            progression.push_back(line["status"].get<std::string>() + " " + line["level"].get<std::string>());
    for (const Json& line : Recorded("event-report"))
        if (line.value("name", "").starts_with("level_"))
            report.push_back(line["name"].get<std::string>() + " " +
                             std::to_string(line["params"]["level"].get<int>()));
    EXPECT_EQ(progression, progressionExpected);
    EXPECT_EQ(report, reportExpected);
}

TEST_F(AutoplayRun, LevelComesFirstInEveryEventReportEvent)
{
    int events = 0;
    for (const Json& line : Recorded("event-report"))
    {
        if (line.value("kind", "") != "event")
            continue;
        ++events;
        ASSERT_FALSE(line["params"].empty()) << line.dump();
        EXPECT_EQ(line["params"].begin().key(), "level") << line.dump();
        EXPECT_TRUE(line["params"]["level"].is_number_integer()) << line.dump();
    }
    EXPECT_GE(events, 2 * k_Levels);
}

TEST_F(AutoplayRun, AttributionHearsNothingWithItsSwitchesOff)
{
    for (const Json& line : Recorded("attribution"))
        EXPECT_NE(line.value("kind", ""), "event") << line.dump();
}

TEST(AutoplayRunWithRemoteConfig, ReportsTheFetchedConfigVersionAndLaunchesAfterTheBackend)
{
    app_test::ScratchFolder folder;
    const std::filesystem::path remote = folder.Path() / "remote.json";
    std::ofstream(remote) << R"({"ConfigVersion":"0.2"})";
    const app_test::RunResult result =
        app_test::RunGame("--headless --autoplay --levels 1 --seed 1 --data-dir " + folder.Arg() +
                          " --remote-config " + remote.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> app;
    for (const Json& line : Lines(folder.Path() / "analytics" / "app-events.jsonl"))
        if (line.value("kind", "") == "event" && !line.value("name", "").starts_with("Level"))
            app.push_back(line["name"]);
    EXPECT_EQ(app, (std::vector<std::string>{"ConfigVersion", "LogAppLaunchEvent"}));
    std::vector<std::string> design;
    for (const Json& line : Lines(folder.Path() / "analytics" / "design.jsonl"))
        if (line.value("kind", "") == "dimension")
            design.push_back(line["value"]);
    EXPECT_EQ(design, std::vector<std::string>{"ConfigVersion_0.2"});
}

} // namespace
