#include "app/StopSignals.h"

#include <csignal>

namespace
{

volatile std::sig_atomic_t g_Received = 0;

void OnStopSignal(int signal)
{
    // A run stuck inside one frame never reaches its boundary: a second signal ends the process the
    // ordinary way.
    if (g_Received != 0)
    {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_Received = signal;
}

} // namespace

void StopSignals::Install()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

std::optional<int> StopSignals::Received()
{
    if (g_Received == 0)
        return std::nullopt;
    return static_cast<int>(g_Received);
}

const char* StopSignals::NameOf(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
