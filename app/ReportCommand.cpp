/*
 * Handles the report subcommand from its arguments to its exit code. Run parses the options, fills
 * in the defaults that depend on them, and has ReadReport count outcomes from either the local
 * outbox or a ClickHouse server. The table goes to stdout before the chart is drawn, so it is
 * already printed if saving the PNG fails. Progress and errors go to stderr, which keeps
 * redirected output to the results.
 */
#include "app/ReportCommand.h"

#include "app/AppOptions.h"
#include "app/ReportChart.h"

#include "services/analytics/AnalyticsServiceConfig.h"
#include "services/analytics/EventOutbox.h"
#include "services/analytics/LevelReport.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace
{

// Files smaller than this are read without a progress bar.
constexpr std::uint64_t kProgressBarFrom = 1 << 20;
constexpr int kBarCells = 40;

// Redraws the progress bar on stderr for a large file.
void ShowProgress(std::uint64_t done, std::uint64_t total)
{
    // This also keeps a zero `total` away from the divisions below.
    if (total < kProgressBarFrom)
        return;
    // With 1 MiB of 4 MiB read, 10 of the 40 cells are filled and 25% is shown.
    const int filled = static_cast<int>(kBarCells * done / total);
    std::cerr << "\rreading [" << std::string(filled, '#') << std::string(kBarCells - filled, '.') << "] "
              << 100 * done / total << "%" << (done >= total ? "\n" : "") << std::flush;
}

// What the command was asked for.
struct ReportRequest
{
    std::string dataDir;
    std::string endpoint;
    // Taken from the service configuration's own default, so the two names cannot drift apart.
    std::string table = services::AnalyticsServiceConfig{}.table;
    std::string chart;
};

// A non-empty endpoint selects the server, otherwise the outbox under the data folder is read.
// `source` is set for the caller's heading; on failure the reason is printed here, so the caller
// only has to return its exit code.
std::optional<services::LevelReport> ReadReport(const ReportRequest& request, std::string& source)
{
    if (!request.endpoint.empty())
    {
        source = "every player at " + request.endpoint;
        std::string error;
        auto report = services::LevelReport::FromClickHouse(request.endpoint, request.table, error);
        if (!report)
            std::cerr << "relaykick report: " << request.endpoint << " could not be asked: " << error << '\n';
        return report;
    }
    const std::filesystem::path outbox =
        services::EventOutbox::FileFor(std::filesystem::path(request.dataDir) / "analytics", "event-report");
    source = outbox.string();
    auto report = services::LevelReport::FromOutbox(outbox, ShowProgress);
    if (!report)
        std::cerr << "relaykick report: no analytics records in " << request.dataDir << " ("
                  << outbox.string() << " cannot be read)\n";
    return report;
}

} // namespace

int ReportCommand::Run(int argc, char** argv)
{
    ReportRequest request;
    CLI::App cli{"relaykick report: starts, completions and failures per level, with the completion rate,\n"
                 "from one player's records (--data-dir) or from every player's (--analytics-endpoint).",
                 "relaykick report"};
    auto* dataDir = cli.add_option("--data-dir", request.dataDir,
                                   "data folder whose records are counted (default: the player's)");
    // Giving both sources is a parse error, since a report counts either one player or all of
    // them.
    cli.add_option("--analytics-endpoint", request.endpoint,
                   "ClickHouse HTTP address to count every player's uploaded events at")
        ->excludes(dataDir);
    cli.add_option("--table", request.table, "ClickHouse table of the events")->capture_default_str();
    cli.add_option(
        "--chart", request.chart,
        "PNG file for the chart (default: report.png in the records' folder, or in the current folder "
        "with --analytics-endpoint)");
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // CLI11 reports --help through this exception too; `exit` prints the help or the error and
        // returns the matching code, 0 for help.
        return cli.exit(error);
    }
    // Filled in after parsing and before the chart path, which is built from it.
    if (request.dataDir.empty())
        request.dataDir = AppOptions::PlayerDataDir();
    if (request.chart.empty())
        request.chart = request.endpoint.empty()
                            ? (std::filesystem::path(request.dataDir) / "analytics" / "report.png").string()
                            : "report.png";
    std::string source;
    const std::optional<services::LevelReport> report = ReadReport(request, source);
    if (!report)
        return 1;
    std::cout << "Outcomes per level from " << source << ":\n" << report->Table();
    if (report->SkippedLines())
        std::cout << report->SkippedLines() << " damaged lines skipped\n";
    // The temporary chart refers to `*report`, which lives until Run returns.
    if (!ReportChart(*report, "Relay Kick: outcomes per level").Draw().SavePng(request.chart))
    {
        std::cerr << "relaykick report: the chart could not be written to " << request.chart << '\n';
        return 1;
    }
    std::cout << "chart: " << request.chart << '\n';
    return 0;
}
