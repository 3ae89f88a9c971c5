#pragma once
// The logging shim: every diagnostic of the engine and the game goes through these calls.
// Debug-level calls compile to nothing in release builds; the rest can be switched off at run time.

#include <spdlog/spdlog.h>

namespace rk
{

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
};

} // namespace rk

#if defined(RK_RELEASE)
#define RK_LOG_DEBUG(...) ((void)0)
#else
#define RK_LOG_DEBUG(...) spdlog::debug(__VA_ARGS__)
#endif
#define RK_LOG_INFO(...) spdlog::info(__VA_ARGS__)
#define RK_LOG_WARN(...) spdlog::warn(__VA_ARGS__)
#define RK_LOG_ERROR(...) spdlog::error(__VA_ARGS__)
