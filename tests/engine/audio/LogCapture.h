#pragma once
// Collects the log lines written while it exists.

#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <string>
#include <vector>

namespace rk::test
{

// Replaces the default logger with one that keeps its lines in memory; restores it on destruction.
class LogCapture
{
public:
    // Starts capturing.
    LogCapture();
    // Puts the previous logger back.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line logged since construction.
    std::vector<std::string> Lines() const;

private:
    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
};

} // namespace rk::test
