/*
 * Counts starts, wins and losses per level from either an outbox file or a ClickHouse table, and
 * prints them as text. FromOutbox feeds single lines through AddLine, while FromClickHouse lets
 * the server group the rows and reads back finished counts. Both end in Add, which keeps the
 * totals in a map ordered by level.
 */
#include "services/analytics/LevelReport.h"

#include "services/analytics/ClickHouseHttp.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace services
{

namespace
{

// Read size between two progress reports.
constexpr std::uint64_t kProgressStep = 1 << 20;

// The outcome an event-report event records: "start", "win", "lose", or "" for other events.
std::string OutcomeOf(const nlohmann::json& event)
{
    const std::string name = event.value("name", "");
    if (name == "level_start")
        return "start";
    if (name != "level_finish")
        return {};
    const auto& params = event["params"];
    return params.is_object() ? params.value("result", "") : std::string();
}

} // namespace

void LevelReport::Add(std::int64_t level, const std::string& outcome, std::uint64_t count)
{
    // The entry is created before the outcome is looked at, so an outcome other than the three
    // known ones still gives the level a row, with its counts unchanged.
    LevelOutcomes& outcomes = m_Levels[level];
    if (outcome == "start")
        outcomes.starts += count;
    else if (outcome == "win")
        outcomes.completions += count;
    else if (outcome == "lose")
        outcomes.failures += count;
}

bool LevelReport::AddLine(const std::string& line)
{
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object())
    {
        ++m_Skipped;
        return false;
    }
    // Valid JSON of another kind, such as a flush record, is passed over but still answers true;
    // only lines that are not JSON objects raise m_Skipped.
    if (event.value("kind", "") != "event" || !event.contains("params") || !event["params"].is_object())
        return true;
    const std::string outcome = OutcomeOf(event);
    const auto& level = event["params"]["level"];
    // A level stored as text or as a fraction is not counted.
    if (!outcome.empty() && level.is_number_integer())
        Add(level.get<std::int64_t>(), outcome);
    return true;
}

std::optional<LevelReport> LevelReport::FromOutbox(const std::filesystem::path& outbox,
                                                   const ProgressCallback& progress)
{
    // Binary mode keeps the line lengths equal to the bytes on disk, which the progress figures
    // rely on.
    std::ifstream in(outbox, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::error_code error;
    const std::uint64_t total = std::filesystem::file_size(outbox, error);
    LevelReport report;
    std::uint64_t done = 0;
    std::uint64_t reported = 0;
    for (std::string line; std::getline(in, line);)
    {
        report.AddLine(line);
        // getline removes the newline, so one byte is added back for it.
        done += line.size() + 1;
        // Progress is told at most once per 1048576 bytes read, so short lines do not each cost a
        // callback.
        if (progress && done - reported >= kProgressStep)
        {
            progress(done, total);
            reported = done;
        }
    }
    // The final call reports completion even for a file smaller than one step.
    if (progress)
        progress(total, total);
    return report;
}

std::optional<LevelReport> LevelReport::FromClickHouse(const std::string& endpoint, const std::string& table,
                                                       std::string& error)
{
    ClickHouseHttp http(endpoint, std::chrono::seconds(60));
    // FINAL: a batch sent twice still counts once.
    const ClickHouseHttp::Answer answer =
        http.Query("SELECT level, if(name = 'level_start', 'start', visitParamExtractString(payload, "
                   "'result')) AS outcome, "
                   "count() FROM " +
                   table +
                   " FINAL WHERE service = 'event-report' AND name IN ('level_start', 'level_finish') "
                   "GROUP BY level, outcome ORDER BY level FORMAT TabSeparated");
    if (!answer.Ok())
    {
        // An HTTP error is cut to the first line of its body; without a newline, find gives npos
        // and substr keeps it all. Status 0 means the body already holds the transport's error
        // text.
        error = answer.status
                    ? fmt::format("HTTP {}: {}", answer.status, answer.body.substr(0, answer.body.find('\n')))
                    : answer.body;
        return std::nullopt;
    }
    LevelReport report;
    std::istringstream rows(answer.body);
    std::int64_t level = 0;
    std::string outcome;
    std::uint64_t count = 0;
    // Each row holds level, outcome and count, so "7 win 12" adds 12 completions to level 7.
    // Reading stops at the first row that does not fit, or at the end.
    while (rows >> level >> outcome >> count)
        report.Add(level, outcome, count);
    return report;
}

std::string LevelReport::Table() const
{
    std::string text = fmt::format("{:>6} {:>9} {:>11} {:>9} {:>16}\n", "level", "starts", "completions",
                                   "failures", "completion rate");
    for (const auto& [level, outcomes] : m_Levels)
        text += fmt::format("{:>6} {:>9} {:>11} {:>9} {:>15.1f}%\n", level, outcomes.starts,
                            outcomes.completions, outcomes.failures, 100.0 * outcomes.CompletionRate());
    return text;
}

} // namespace services
