#pragma once
// Ships one outbox to ClickHouse in batches on its own thread, keeping the acknowledged position on disk.

#include "services/analytics/ClickHouseHttp.h"
#include "services/analytics/UploadPolicy.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services
{

// Reads complete lines of an outbox file from the last acknowledged byte on, inserts them into the table
// and moves the acknowledged position (`<service>.acked`) only once the server took the batch. Transport
// failures and 5xx answers are retried with a capped back-off; a batch the server refuses (4xx) is set
// aside in `<service>.rejected.jsonl`; lines that are not JSON objects are skipped with a warning.
// A batch sent again after a crash counts once: the table keeps one row per event id.
class OutboxUploader
{
public:
    // Counters of what the uploader did, for tests and the log.
    struct Progress
    {
        // Events the server acknowledged.
        std::uint64_t uploaded = 0;
        // Events set aside after the server refused their batch.
        std::uint64_t setAside = 0;
        // Lines skipped as not JSON (cut off, damaged).
        std::uint64_t skipped = 0;
        // Inserts that failed and were retried.
        std::uint64_t retries = 0;
    };

    // Starts shipping `outboxFile` of `service` to `table` at `endpoint`.
    OutboxUploader(std::string service, std::filesystem::path outboxFile, std::string endpoint,
                   std::string table, UploadPolicy policy);
    // Stops: keeps shipping for at most the policy's drain time, then ends the thread.
    ~OutboxUploader();
    OutboxUploader(const OutboxUploader&) = delete;
    OutboxUploader& operator=(const OutboxUploader&) = delete;

    // Asks for an upload now instead of at the next poll; cheap enough for the frame thread.
    void RequestUpload();
    // Blocks until every complete line written so far is acknowledged or set aside, or `limit` passed;
    // true when nothing is left.
    bool WaitUntilShipped(std::chrono::milliseconds limit);
    // What the uploader did so far.
    Progress CurrentProgress() const;

    // The acknowledged-position file of an outbox.
    static std::filesystem::path AckedFileFor(const std::filesystem::path& outboxFile);
    // The file refused batches of an outbox are set aside in.
    static std::filesystem::path RejectedFileFor(const std::filesystem::path& outboxFile);
    // The acknowledged byte position stored for `outboxFile` (0 when none is stored).
    static std::uint64_t ReadAckedPosition(const std::filesystem::path& outboxFile);

private:
    // The thread: ship, wait, repeat until stopped.
    void Run();
    // Ships one batch; false when the attempt failed and must be retried after a wait.
    bool ShipOneBatch(ClickHouseHttp& http, bool& shippedAny);
    // Adds to the counters: `skipped` damaged lines, `events` uploaded (or set aside when not `uploaded`).
    void Count(std::uint64_t skipped, std::uint64_t events, bool uploaded);
    // Appends a refused batch to the set-aside file and says so in the log once.
    void SetAside(const std::vector<const std::string*>& lines, const ClickHouseHttp::Answer& answer);
    // Stores the acknowledged position durably (write, sync, rename).
    void StoreAckedPosition(std::uint64_t position);
    // Whether the uploader is stopping and its drain time has run out.
    bool DrainTimeIsUp() const;
    // Waits up to `delay` or until woken; false once stopping.
    bool Sleep(std::chrono::milliseconds delay);

    std::string m_Service;
    std::filesystem::path m_OutboxFile;
    std::string m_Endpoint;
    std::string m_Table;
    UploadPolicy m_Policy;

    // Byte position in the outbox up to which every line is acknowledged, skipped or set aside.
    std::atomic<std::uint64_t> m_Acked{0};
    // Counters (under m_Mutex).
    Progress m_Progress;
    // Whether an outage was already reported (one warning per outage, not per retry).
    bool m_OutageReported = false;
    // Lines before this byte position were already warned about (a retried batch is read again).
    std::uint64_t m_WarnedUpTo = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Shipped;
    // Set by RequestUpload, cleared by the thread.
    bool m_UploadRequested = false;
    // Set when the object is being destroyed.
    bool m_Stopping = false;
    // When stopping, the moment the thread gives up on what is left.
    std::chrono::steady_clock::time_point m_DrainDeadline{};
    std::thread m_Thread;
};

} // namespace services
