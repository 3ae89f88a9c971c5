#pragma once
// How many starts, completions and failures each level had, counted from the event-report records of
// one player (an outbox file) or of every player (the column store).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace services
{

// The outcomes recorded for one level.
struct LevelOutcomes
{
    std::uint64_t starts = 0;
    std::uint64_t completions = 0;
    std::uint64_t failures = 0;

    // Completions per start, 0 without starts.
    double CompletionRate() const { return starts ? static_cast<double>(completions) / starts : 0.0; }
};

// Per-level outcome counts, in level order.
class LevelReport
{
public:
    // Told how far a long read has come: bytes read and bytes in all.
    using ProgressCallback = std::function<void(std::uint64_t done, std::uint64_t total)>;

    // Counts one event-report outbox line ("level_start", "level_finish" with "result" "win" or "lose");
    // false when the line is not JSON (cut off or damaged) and was skipped.
    bool AddLine(const std::string& line);
    // Adds `count` outcomes of one kind to `level`: "start", "win" or "lose".
    void Add(std::int64_t level, const std::string& outcome, std::uint64_t count = 1);

    // Counts an event-report outbox file; `progress` (when set) is told as the file is read.
    static std::optional<LevelReport> FromOutbox(const std::filesystem::path& outbox,
                                                 const ProgressCallback& progress = {});
    // Counts every player's events in `table` at the ClickHouse `endpoint`, each event once; nothing with
    // `error` set when the server cannot be asked.
    static std::optional<LevelReport> FromClickHouse(const std::string& endpoint, const std::string& table,
                                                     std::string& error);

    // The counts by level.
    const std::map<std::int64_t, LevelOutcomes>& Levels() const { return m_Levels; }
    // Lines that were skipped as damaged.
    std::uint64_t SkippedLines() const { return m_Skipped; }
    // The counts as an aligned text table with a header line and the completion rate in percent.
    std::string Table() const;

private:
    std::map<std::int64_t, LevelOutcomes> m_Levels;
    std::uint64_t m_Skipped = 0;
};

} // namespace services
