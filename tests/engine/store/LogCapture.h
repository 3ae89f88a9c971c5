#pragma once
// Records what the engine logs while it is alive, so tests can count warnings and errors.

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace rk::test
{

// Adds a recording sink to the default logger for its lifetime.
class LogCapture
{
public:
    // Starts recording.
    LogCapture();
    // Stops recording and detaches the sink.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines were logged at exactly level since recording began.
    int Count(spdlog::level::level_enum level) const;

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
};

} // namespace rk::test
