#include "engine/log/Log.h"

namespace rk
{

namespace
{
bool g_Enabled = true;
bool g_Quiet = false;

void ApplyLevel()
{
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

} // namespace rk
