/*
 * Maps engine log levels to spdlog's and holds two switches, on/off and quiet. Either setter
 * stores its flag and recomputes spdlog's one level, which Passes checks before WriteFormatted
 * builds any text.
 */
#include "engine/log/Log.h"

#include <spdlog/spdlog.h>

namespace rk
{

namespace
{
spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warn:
        return spdlog::level::warn;
    case LogLevel::Error:
        break;
    }
    return spdlog::level::err;
}

bool g_Enabled = true;
bool g_Quiet = false;

void ApplyLevel()
{
    // Off wins over quiet, but the quiet flag survives: quiet on, output off, then output on again
    // ends at warn.
    if (!g_Enabled)
        spdlog::set_level(spdlog::level::off);
    else if (g_Quiet)
        spdlog::set_level(spdlog::level::warn);
    else
        spdlog::set_level(spdlog::level::debug);
}
} // namespace

void Log::SetEnabled(bool enabled)
{
    g_Enabled = enabled;
    ApplyLevel();
}

bool Log::IsEnabled()
{
    return g_Enabled;
}

void Log::SetQuiet(bool quiet)
{
    g_Quiet = quiet;
    ApplyLevel();
}

bool Log::Passes(LogLevel level)
{
    return spdlog::default_logger_raw()->should_log(ToSpdlog(level));
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args)
{
    const std::string message = fmt::vformat(format, args);
    // Logged as finished text, so braces inside an argument are not parsed again.
    spdlog::default_logger_raw()->log(ToSpdlog(level), spdlog::string_view_t(message));
}

} // namespace rk
