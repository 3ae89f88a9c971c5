#pragma once
// The logging shim: every diagnostic of the engine and the game goes through these calls.
// Debug-level calls compile to nothing in release builds; the rest can be switched off at run time.
// Only the formatting library's core is seen here; the logging library stays behind Log.cpp.

#include <fmt/core.h>

namespace rk
{

// How serious a message is.
enum class LogLevel
{
    Debug,
    Info,
    Warn,
    Error
};

// Process-wide switches of the log output.
class Log
{
public:
    // Turns all log output on or off (the platform's log switch).
    static void SetEnabled(bool enabled);
    // Whether log output is currently on.
    static bool IsEnabled();
    // Keeps warnings and errors only; used by tests and benchmarks to keep their output short.
    static void SetQuiet(bool quiet);

    // Formats `format` with `args` (the {} syntax, checked when compiled) and logs it at `level`; nothing
    // is formatted for a level that is switched off.
    template <class... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args)
    {
        if (Passes(level))
            WriteFormatted(level, format, fmt::make_format_args(args...));
    }

private:
    // Whether messages of `level` reach the output now.
    static bool Passes(LogLevel level);
    // Hands one message to the output.
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

} // namespace rk

#if defined(RK_RELEASE)
#define RK_LOG_DEBUG(...) ((void)0)
#else
#define RK_LOG_DEBUG(...) ::rk::Log::Write(::rk::LogLevel::Debug, __VA_ARGS__)
#endif
#define RK_LOG_INFO(...) ::rk::Log::Write(::rk::LogLevel::Info, __VA_ARGS__)
#define RK_LOG_WARN(...) ::rk::Log::Write(::rk::LogLevel::Warn, __VA_ARGS__)
#define RK_LOG_ERROR(...) ::rk::Log::Write(::rk::LogLevel::Error, __VA_ARGS__)
