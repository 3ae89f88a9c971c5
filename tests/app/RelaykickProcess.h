#pragma once
// The real relaykick executable run as a child process, the way a player's shell or CI starts it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app_test
{

// How a finished run ended and what it printed (stdout and stderr together).
struct RunResult
{
    // The exit status, or -1 when a signal ended it.
    int exitCode = -1;
    // Everything printed.
    std::string output;
};

// A relaykick started in the background with an output pipe.
class RelaykickProcess
{
public:
    // Starts relaykick with shell-quoted `arguments` in `folder` (empty: the current one), with `environment`
    // given as env(1) arguments ("A=1 -u B").
    explicit RelaykickProcess(const std::string& arguments, const std::string& environment = "",
                              const std::string& folder = "");
    // Kills a run still going.
    ~RelaykickProcess();
    RelaykickProcess(const RelaykickProcess&) = delete;
    RelaykickProcess& operator=(const RelaykickProcess&) = delete;

    // Sends `signal` to the game itself.
    void Signal(int signal) const;
    // Reads output until it contains `text` or `limit` passes; whether it appeared.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Waits up to `limit` for the end; nothing when it is still running then.
    std::optional<RunResult> Wait(std::chrono::milliseconds limit);

private:
    // Moves what the pipe holds into m_Output; false once it is closed.
    bool ReadAvailable(std::chrono::milliseconds wait);

    pid_t m_Pid = -1;
    int m_Output = -1;
    std::string m_Printed;
    bool m_Reaped = false;
};

// Runs relaykick to its end (a minute at most) and returns how it ended.
RunResult RunGame(const std::string& arguments, const std::string& environment = "",
                  const std::string& folder = "");

// A fresh empty folder, removed with everything in it at the end.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder.
    const std::filesystem::path& Path() const { return m_Path; }
    // The path as a shell word.
    std::string Arg() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

// How many times `text` occurs in `output`.
int Occurrences(const std::string& output, const std::string& text);

// Polls `done` until it holds or `limit` passes; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Waits up to `limit` for `file` to hold `text` (a run's records appear as it plays); whether it did.
bool WaitForFileText(const std::filesystem::path& file, const std::string& text,
                     std::chrono::milliseconds limit);

// Waits up to `limit` for the game playing in the data folder `data` to count its `launch`th launch, which
// its game scene does once loaded; whether it did.
bool WaitForLaunch(const std::filesystem::path& data, int launch, std::chrono::milliseconds limit);

} // namespace app_test
