#include "services/analytics/OutboxUploader.h"

#include "services/analytics/ClickHouseHttp.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace services
{

namespace
{

// Complete lines read from an outbox, and the byte position after the last one.
struct Batch
{
    std::vector<std::string> lines;
    std::uint64_t end = 0;
};

// Up to `maxLines` complete lines from `position` on; a last line without its newline is left for later.
Batch ReadBatch(const std::filesystem::path& file, std::uint64_t position, std::size_t maxLines)
{
    Batch batch{{}, position};
    std::ifstream in(file, std::ios::binary);
    if (!in.seekg(static_cast<std::streamoff>(position)))
        return batch;
    std::string line;
    while (batch.lines.size() < maxLines && std::getline(in, line))
    {
        if (in.eof())
            break; // no newline yet: the writer has not finished this line
        batch.end += line.size() + 1;
        batch.lines.push_back(std::move(line));
    }
    return batch;
}

// The level an event is about: its "level" field, or that of its parameters; 0 when it has none.
std::int64_t LevelOf(const nlohmann::json& event)
{
    const auto read = [](const nlohmann::json& value) -> std::int64_t
    {
        if (value.is_number_integer())
            return value.get<std::int64_t>();
        if (value.is_string())
            return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10);
        return 0;
    };
    if (event.contains("level"))
        return read(event["level"]);
    const auto params = event.find("params");
    if (params != event.end() && params->is_object() && params->contains("level"))
        return read((*params)["level"]);
    return 0;
}

// The text an event is named by: its "name", design "id", or progression "status".
std::string NameOf(const nlohmann::json& event)
{
    for (const char* key : {"name", "id", "status"})
    {
        const auto found = event.find(key);
        if (found != event.end() && found->is_string())
            return found->get<std::string>();
    }
    return {};
}

std::string StringField(const nlohmann::json& event, const char* key)
{
    const auto found = event.find(key);
    return found != event.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The table row of one outbox line; nothing when the line is not an event this system wrote.
std::optional<std::string> RowOf(const std::string& service, const std::string& line)
{
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("event_id") || !event["event_id"].is_string())
        return std::nullopt;
    const auto time = event.find("time_ms");
    nlohmann::json row = {
        {"event_id", event["event_id"]},
        {"service", service},
        {"time_ms", time != event.end() && time->is_number_integer() ? time->get<std::int64_t>() : 0},
        {"kind", StringField(event, "kind")},
        {"name", NameOf(event)},
        {"level", LevelOf(event)},
        {"payload", line},
    };
    return row.dump();
}

// A batch turned into table rows, with the lines that became rows and the count of those that could not.
struct PreparedBatch
{
    std::string rows;
    std::vector<const std::string*> events;
    std::uint64_t skipped = 0;
};

// The rows of `batch` (read from byte `start` of `file`); damaged lines from byte `warnFrom` on are
// reported, the ones before were reported when the batch was first tried.
PreparedBatch Prepare(const std::string& service, const std::filesystem::path& file, const Batch& batch,
                      std::uint64_t start, std::uint64_t warnFrom)
{
    PreparedBatch prepared;
    std::uint64_t position = start;
    for (const std::string& line : batch.lines)
    {
        if (const auto row = RowOf(service, line))
        {
            prepared.rows += *row;
            prepared.rows += '\n';
            prepared.events.push_back(&line);
        }
        else
        {
            ++prepared.skipped;
            if (position >= warnFrom)
                RK_LOG_WARN("analytics: {} byte {}: not an event (cut off or damaged); it is not uploaded",
                            file.string(), position);
        }
        position += line.size() + 1;
    }
    return prepared;
}

} // namespace

OutboxUploader::OutboxUploader(std::string service, std::filesystem::path outboxFile, std::string endpoint,
                               std::string table, UploadPolicy policy)
    : m_Service(std::move(service)), m_OutboxFile(std::move(outboxFile)), m_Endpoint(std::move(endpoint)),
      m_Table(std::move(table)), m_Policy(policy)
{
    std::uint64_t acked = ReadAckedPosition(m_OutboxFile);
    std::error_code error;
    const auto size = std::filesystem::file_size(m_OutboxFile, error);
    if (!error && acked > size)
    {
        RK_LOG_WARN("analytics: {} is shorter than its acknowledged position; shipping it from the start",
                    m_OutboxFile.string());
        acked = 0;
    }
    m_Acked = acked;
    m_WarnedUpTo = acked;
    m_Thread = std::thread([this] { Run(); });
}

OutboxUploader::~OutboxUploader()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_DrainDeadline = std::chrono::steady_clock::now() + m_Policy.drainOnStop;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

std::filesystem::path OutboxUploader::AckedFileFor(const std::filesystem::path& outboxFile)
{
    std::filesystem::path file = outboxFile;
    return file.replace_extension(".acked");
}

std::filesystem::path OutboxUploader::RejectedFileFor(const std::filesystem::path& outboxFile)
{
    std::filesystem::path file = outboxFile;
    return file.replace_extension(".rejected.jsonl");
}

std::uint64_t OutboxUploader::ReadAckedPosition(const std::filesystem::path& outboxFile)
{
    std::ifstream in(AckedFileFor(outboxFile));
    std::uint64_t position = 0;
    return in >> position ? position : 0;
}

void OutboxUploader::RequestUpload()
{
    {
        std::lock_guard lock(m_Mutex);
        m_UploadRequested = true;
    }
    m_Wake.notify_one();
}

bool OutboxUploader::WaitUntilShipped(std::chrono::milliseconds limit)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(m_OutboxFile, error);
    if (error)
        return true;
    RequestUpload();
    std::unique_lock lock(m_Mutex);
    return m_Shipped.wait_for(lock, limit, [&] { return m_Acked.load() >= size; });
}

OutboxUploader::Progress OutboxUploader::CurrentProgress() const
{
    std::lock_guard lock(m_Mutex);
    return m_Progress;
}

void OutboxUploader::Run()
{
    ClickHouseHttp http(m_Endpoint, m_Policy.requestTimeout);
    // A request to a collector that does not answer must not hold up the end of the run.
    http.SetAbortCheck([this] { return DrainTimeIsUp(); });
    std::chrono::milliseconds retryDelay = m_Policy.firstRetryDelay;
    for (;;)
    {
        if (DrainTimeIsUp())
            return;
        bool shippedAny = false;
        const bool ok = ShipOneBatch(http, shippedAny);
        m_Shipped.notify_all();
        const bool idle = ok && !shippedAny;
        if (!ok)
        {
            if (!Sleep(retryDelay))
                return;
            retryDelay = std::min(retryDelay * 2, m_Policy.maxRetryDelay);
            continue;
        }
        retryDelay = m_Policy.firstRetryDelay;
        if (idle && !Sleep(m_Policy.pollInterval))
            return;
    }
}

bool OutboxUploader::DrainTimeIsUp() const
{
    std::lock_guard lock(m_Mutex);
    return m_Stopping && std::chrono::steady_clock::now() >= m_DrainDeadline;
}

bool OutboxUploader::Sleep(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_Mutex);
    // While stopping, an idle uploader is done, and a failing one does not hold up the exit.
    if (m_Stopping)
        return false;
    m_Wake.wait_for(lock, delay, [this] { return m_UploadRequested || m_Stopping; });
    m_UploadRequested = false;
    return true;
}

bool OutboxUploader::ShipOneBatch(ClickHouseHttp& http, bool& shippedAny)
{
    const std::uint64_t start = m_Acked.load();
    const Batch batch = ReadBatch(m_OutboxFile, start, m_Policy.maxBatchEvents);
    if (batch.lines.empty())
        return true;
    const PreparedBatch prepared = Prepare(m_Service, m_OutboxFile, batch, start, m_WarnedUpTo);
    m_WarnedUpTo = std::max(m_WarnedUpTo, batch.end);
    if (prepared.events.empty())
    {
        StoreAckedPosition(batch.end);
        Count(prepared.skipped, 0, true);
        return true;
    }
    const ClickHouseHttp::Answer answer = http.InsertJsonEachRow(m_Table, prepared.rows);
    if (!answer.Ok() && !answer.Refused())
    {
        if (!m_OutageReported)
            RK_LOG_WARN("analytics: {} upload failed ({}); retrying with back-off", m_Service,
                        answer.status ? "HTTP " + std::to_string(answer.status) : answer.body);
        m_OutageReported = true;
        std::lock_guard lock(m_Mutex);
        ++m_Progress.retries;
        return false;
    }
    if (m_OutageReported)
        RK_LOG_INFO("analytics: {} uploads work again", m_Service);
    m_OutageReported = false;
    if (answer.Refused())
        SetAside(prepared.events, answer);
    StoreAckedPosition(batch.end);
    shippedAny = true;
    Count(prepared.skipped, prepared.events.size(), answer.Ok());
    return true;
}

void OutboxUploader::Count(std::uint64_t skipped, std::uint64_t events, bool uploaded)
{
    std::lock_guard lock(m_Mutex);
    m_Progress.skipped += skipped;
    (uploaded ? m_Progress.uploaded : m_Progress.setAside) += events;
}

void OutboxUploader::SetAside(const std::vector<const std::string*>& lines,
                              const ClickHouseHttp::Answer& answer)
{
    const std::filesystem::path file = RejectedFileFor(m_OutboxFile);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    for (const std::string* line : lines)
        out << *line << '\n';
    out.flush();
    const std::string reason = answer.body.substr(0, answer.body.find('\n'));
    RK_LOG_ERROR("analytics: the server refused a batch of {} {} events (HTTP {}: {}); set aside in {}",
                 lines.size(), m_Service, answer.status, reason, file.string());
}

void OutboxUploader::StoreAckedPosition(std::uint64_t position)
{
    const std::filesystem::path file = AckedFileFor(m_OutboxFile);
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::string text = std::to_string(position) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // Rename replaces the old position in one step: a crash leaves the old or the new, never half of one.
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0)
        RK_LOG_ERROR("analytics: cannot store the upload position in {}", file.string());
    m_Acked = position;
}

} // namespace services
