/*
 * Stamps events with an id and a time and appends each as one JSON line to the service's file, or
 * to a vector when no folder was given. The constructor closes an unfinished last line before
 * anything is appended. An empty m_File selects memory; a failed open leaves m_File set and m_Fd
 * at -1, and Append then writes nothing.
 */
#include "services/analytics/EventOutbox.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>

namespace services
{

namespace
{

// 64 random bits as 16 hex digits.
std::string RandomHex()
{
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return fmt::format("{:016x}", bits);
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

EventOutbox::EventOutbox(std::string service, const std::filesystem::path& folder)
    : m_Service(std::move(service)), m_IdPrefix(RandomHex())
{
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_File = FileFor(folder, m_Service);
    // Reading is needed too, because CloseCutOffLine looks at the last byte through this
    // descriptor. O_APPEND puts each write at the end of the file whatever the current position.
    m_Fd = ::open(m_File.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_Fd < 0)
    {
        RK_LOG_ERROR("analytics: cannot open {}: {}", m_File.string(), std::strerror(errno));
        return;
    }
    CloseCutOffLine();
}

EventOutbox::~EventOutbox()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

std::filesystem::path EventOutbox::FileFor(const std::filesystem::path& folder, const std::string& service)
{
    return folder / (service + ".jsonl");
}

std::string EventOutbox::Record(nlohmann::ordered_json event)
{
    std::string eventId = NextEventId();
    event["event_id"] = eventId;
    event["time_ms"] = NowMilliseconds();
    // Compact output escapes newlines inside strings, so an event cannot spread over two lines.
    // Invalid UTF-8 is replaced, where the default handler would throw and lose the event.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (m_File.empty())
    {
        m_MemoryLines.push_back(std::move(line));
        return eventId;
    }
    line.push_back('\n');
    Append(line);
    return eventId;
}

std::string EventOutbox::NextEventId()
{
    // The first id is the prefix followed by -00000000; past eight hex digits the number simply
    // grows wider.
    return fmt::format("{}-{:08x}", m_IdPrefix, m_Sequence++);
}

void EventOutbox::Append(const std::string& line)
{
    // One write per line: a reader (the uploader) sees whole lines, and a killed process leaves at most
    // the line it was writing cut off.
    std::size_t written = 0;
    // write may take only part of the line, so the loop goes on from `written` until all bytes are
    // out.
    while (m_Fd >= 0 && written < line.size())
    {
        const ssize_t n = ::write(m_Fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (!m_WriteFailureReported)
                RK_LOG_ERROR("analytics: cannot write {}: {}", m_File.string(), std::strerror(errno));
            m_WriteFailureReported = true;
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void EventOutbox::CloseCutOffLine()
{
    const off_t size = ::lseek(m_Fd, 0, SEEK_END);
    if (size <= 0)
        return;
    // Starts as a newline so that a file whose last byte cannot be read is left alone.
    char last = '\n';
    if (::pread(m_Fd, &last, 1, size - 1) == 1 && last != '\n')
    {
        RK_LOG_WARN("analytics: {} ends inside a line (the last run was cut off); that line is closed",
                    m_File.string());
        Append("\n");
    }
}

std::vector<std::string> EventOutbox::RecordedLines() const
{
    if (m_File.empty())
        return m_MemoryLines;
    std::vector<std::string> lines;
    // Append writes straight to the descriptor without a buffer of its own, so a separate stream
    // sees the lines already written.
    std::ifstream in(m_File);
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace services
