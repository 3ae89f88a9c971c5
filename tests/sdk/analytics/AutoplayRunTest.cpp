// A real headless run of the game played by the bot: what the analytics services recorded in its data folder.

#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

// Counts levels played to an end, lost ones included. It is both the bot's --levels argument and
// the number of outcomes expected.
constexpr int k_Levels = 6;

// Reads one JSON value per text line. A file that cannot be opened gives an empty list, while a
// line that is not JSON, a blank one included, makes parse throw.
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
        // Lines without the field read as "" and drop out, so the caller can pass a whole file
        // with lines of several kinds.
        const std::string name = line.value(i_Field, "");
        if (name.starts_with("Level") || name.starts_with("level_"))
            events.push_back(name);
    }
    return events;
}

// A slow sanitizer build beside a parallel test run needs more than the app tests' minute for six levels.
constexpr std::chrono::minutes k_RunLimit{4};

// The seed is fixed so that runs start alike; each test adds its own level count and folders.
app_test::RunResult RunBot(const std::string& i_Arguments)
{
    app_test::RelaykickProcess game("--headless --autoplay --seed 1 " + i_Arguments);
    std::optional<app_test::RunResult> result = game.Wait(k_RunLimit);
    // A timeout becomes exit code -1, so the callers' check for 0 fails and prints this text.
    return result ? *result : app_test::RunResult{-1, "the run did not end in time"};
}

std::vector<Json> Recorded(const app_test::ScratchFolder& i_Folder, const char* i_Service)
{
    return Lines(i_Folder.Path() / "analytics" / (std::string(i_Service) + ".jsonl"));
}

// What the event-report service says each level ended with, in order ("win" or "lose").
std::vector<std::string> Outcomes(const std::vector<Json>& i_Report)
{
    std::vector<std::string> outcomes;
    for (const Json& line : i_Report)
        if (line.value("name", "") == "level_finish")
            outcomes.push_back(line["params"]["result"]);
    return outcomes;
}

// Relies on the lines being in recorded order: a level start counts as too early only while no
// launch has been seen yet.
void ExpectOneLaunchBeforeTheLevels(const std::vector<Json>& i_App, const std::vector<Json>& i_Design)
{
    int launches = 0;
    bool levelBefore = false;
    for (const Json& line : i_App)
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
    // Only the start of the id is compared, so further parts after the launch count do not matter.
    for (const Json& line : i_Design)
        designLaunches += line.value("id", "").starts_with("LogAppLaunchEvent:GameLaunchCount:1") ? 1 : 0;
    EXPECT_EQ(designLaunches, 1);
}

// Takes the wins and losses from the event report and builds from them what the services must
// hold, so the test does not depend on how well the bot plays. With win, lose, win the levels are
// 1, 2, 2 and the progression is "start 01", "complete 01", "start 02", "fail 02", "start 02",
// "complete 02".
void ExpectEveryLevelToStartThenEnd(const std::vector<Json>& i_App, const std::vector<Json>& i_Design,
                                    const std::vector<Json>& i_Report)
{
    const std::vector<std::string> outcomes = Outcomes(i_Report);
    // A fatal failure leaves only this helper; the calling test still goes on to its next block.
    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(k_Levels));
    std::vector<std::string> appExpected, designExpected, progressionExpected, reportExpected;
    int level = 1;
    for (const std::string& outcome : outcomes)
    {
        char text[16];
        // The app's design ids and progression use at least two digits, "01" for level 1, while
        // the event report carries the plain number.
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
        // A lost level is played again, so the number moves on only after a win.
        level += won ? 1 : 0;
    }
    EXPECT_EQ(LevelEvents(i_App, "name"), appExpected);
    EXPECT_EQ(LevelEvents(i_Design, "id"), designExpected);
    std::vector<std::string> progression, report;
    // Progression lines share the design service's file and hold the level as text; the event
    // report below holds it as an integer.
    for (const Json& line : i_Design)
        if (line.value("kind", "") == "progression")
            progression.push_back(line["status"].get<std::string>() + " " + line["level"].get<std::string>());
    for (const Json& line : i_Report)
        if (line.value("name", "").starts_with("level_"))
            report.push_back(line["name"].get<std::string>() + " " +
                             std::to_string(line["params"]["level"].get<int>()));
    EXPECT_EQ(progression, progressionExpected);
    EXPECT_EQ(report, reportExpected);
}

void ExpectLevelFirstInEveryEventReportEvent(const std::vector<Json>& i_Report)
{
    int events = 0;
    for (const Json& line : i_Report)
    {
        if (line.value("kind", "") != "event")
            continue;
        ++events;
        ASSERT_FALSE(line["params"].empty()) << line.dump();
        // ordered_json keeps the order in which keys were written, so begin() is the first key in
        // the file. A sorting JSON type would hide a wrong order.
        EXPECT_EQ(line["params"].begin().key(), "level") << line.dump();
        EXPECT_TRUE(line["params"]["level"].is_number_integer()) << line.dump();
    }
    // A start and a finish for each of the six levels make 12. It is a lower bound because other
    // events, such as watched adverts, may add to it.
    EXPECT_GE(events, 2 * k_Levels);
}

TEST(AutoplayRun, RecordsTheLaunchThenEveryLevelInEveryService)
{
    app_test::ScratchFolder folder;
    const app_test::RunResult result =
        RunBot("--levels " + std::to_string(k_Levels) + " --data-dir " + folder.Arg());
    // The files are worth reading only after a run that ended normally, so a bad exit code stops
    // the test here with the run's output.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<Json> app = Recorded(folder, "app-events");
    const std::vector<Json> design = Recorded(folder, "design");
    const std::vector<Json> report = Recorded(folder, "event-report");
    {
        SCOPED_TRACE("launch");
        ExpectOneLaunchBeforeTheLevels(app, design);
    }
    {
        SCOPED_TRACE("levels");
        ExpectEveryLevelToStartThenEnd(app, design, report);
    }
    {
        SCOPED_TRACE("event report");
        ExpectLevelFirstInEveryEventReportEvent(report);
    }
    // Both attribution switches are off in the game scene.
    for (const Json& line : Recorded(folder, "attribution"))
        EXPECT_NE(line.value("kind", ""), "event") << line.dump();
}

TEST(AutoplayRunWithRemoteConfig, ReportsTheFetchedConfigVersionAndLaunchesAfterTheBackend)
{
    app_test::ScratchFolder folder;
    const std::filesystem::path remote = folder.Path() / "remote.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game starts and reads it.
    std::ofstream(remote) << R"({"ConfigVersion":"0.2"})";
    const app_test::RunResult result =
        RunBot("--levels 1 --data-dir " + folder.Arg() + " --remote-config " + remote.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> app;
    // Level events are left out, so the comparison below pins the rest: the config version first,
    // then the launch, each exactly once.
    for (const Json& line : Lines(folder.Path() / "analytics" / "app-events.jsonl"))
        if (line.value("kind", "") == "event" && !line.value("name", "").starts_with("Level"))
            app.push_back(line["name"]);
    EXPECT_EQ(app, (std::vector<std::string>{"ConfigVersion", "LogAppLaunchEvent"}));
    std::vector<std::string> design;
    for (const Json& line : Lines(folder.Path() / "analytics" / "design.jsonl"))
        if (line.value("kind", "") == "dimension")
            design.push_back(line["value"]);
    // The fetched "0.2" must appear in the one dimension line, joined to its key by an underscore.
    EXPECT_EQ(design, std::vector<std::string>{"ConfigVersion_0.2"});
}

} // namespace
