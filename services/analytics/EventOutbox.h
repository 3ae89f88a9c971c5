#pragma once
// One service's record of every event it received: one JSON object per line, written before anything
// else is done with the event.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace services
{

// Appends events to `<folder>/<service>.jsonl` (or to memory without a folder). Each line gets a unique
// "event_id" and the wall-clock "time_ms" it was recorded at. Main thread only; one writer per file.
class EventOutbox
{
public:
    // Opens (creating when missing) the outbox of `service` in `folder`; an empty folder keeps the lines
    // in memory. A line cut off by a killed process is closed first, so the next event starts a line.
    EventOutbox(std::string service, const std::filesystem::path& folder);
    // Closes the file.
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    // Stamps `event` with its id and time and appends it as one line; returns the event id.
    std::string Record(nlohmann::ordered_json event);

    // The service's name, as in the file name.
    const std::string& Service() const { return m_Service; }
    // The outbox file; empty in memory.
    const std::filesystem::path& File() const { return m_File; }
    // Every line recorded so far (read back from the file, or the lines held in memory), without newlines.
    std::vector<std::string> RecordedLines() const;
    // How many events this object has recorded.
    std::uint64_t RecordedCount() const { return m_Sequence; }

    // The outbox file of `service` in `folder`.
    static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& service);

private:
    // A fresh event id: this outbox's random prefix and its sequence number.
    std::string NextEventId();
    // Writes the whole of `line` to the file; the write is retried when interrupted.
    void Append(const std::string& line);
    // Adds a newline when the file ends inside a line.
    void CloseCutOffLine();

    // Service name.
    std::string m_Service;
    // The outbox file (empty: in memory).
    std::filesystem::path m_File;
    // Its descriptor, opened for appending; -1 in memory or when it could not be opened.
    int m_Fd = -1;
    // Lines recorded in memory.
    std::vector<std::string> m_MemoryLines;
    // Random per-object part of every event id, so ids never repeat across runs.
    std::string m_IdPrefix;
    // Events recorded by this object.
    std::uint64_t m_Sequence = 0;
    // Whether a failed write was already reported (once per outbox, not once per event).
    bool m_WriteFailureReported = false;
};

} // namespace services
