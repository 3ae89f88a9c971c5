#pragma once
// SIGINT and SIGTERM as a request to end the run at the next frame boundary.

#include <optional>

// Catches the stop signals for the process; the frame loop polls them.
class StopSignals
{
public:
    // Installs the handlers. Done before SDL starts, so SDL leaves them in place and a window run
    // stops the same way a headless one does.
    static void Install();
    // The signal that asked the run to stop, or nothing.
    static std::optional<int> Received();
    // The conventional exit status of a process ended by `signal` (128 + its number).
    static int ExitStatusOf(int signal) { return 128 + signal; }
    // The signal's name for messages ("SIGINT").
    static const char* NameOf(int signal);
};
