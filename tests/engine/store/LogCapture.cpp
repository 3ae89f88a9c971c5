/*
 * Attaches a ring buffer sink to spdlog's default logger on construction, counts the buffered
 * lines by level, and removes that same sink on destruction.
 */
#include "tests/engine/store/LogCapture.h"

#include <algorithm>

namespace rk::test
{

namespace
{
// Past this many lines the oldest drop out and Count no longer sees them.
constexpr std::size_t kCapacity = 256;
}

LogCapture::LogCapture() : m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kCapacity))
{
    spdlog::default_logger()->sinks().push_back(m_Sink);
}

LogCapture::~LogCapture()
{
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), m_Sink), sinks.end());
}

int LogCapture::Count(spdlog::level::level_enum level) const
{
    const auto lines = m_Sink->last_raw();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.level == level; }));
}

} // namespace rk::test
