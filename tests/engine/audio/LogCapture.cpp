/*
 * Saves spdlog's default logger before replacing it, so the destructor can restore it.
 */
#include "LogCapture.h"

#include <spdlog/spdlog.h>

namespace rk::test
{

LogCapture::LogCapture()
    : m_Previous(spdlog::default_logger()), m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64))
{
    // The sink holds 64 lines; beyond that the oldest are dropped.
    auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture()
{
    spdlog::set_default_logger(m_Previous);
}

std::vector<std::string> LogCapture::Lines() const
{
    return m_Sink->last_formatted();
}

} // namespace rk::test
