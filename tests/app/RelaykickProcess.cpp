/*
 * Starts the game through a shell with its output on a pipe, collects what it prints and works out
 * how it ended. The constructor keeps the read end of the pipe, ReadAvailable appends what arrives
 * there to m_Printed, and both WaitForOutput and Wait are built on it. Wait reaps the child and
 * sets m_Reaped, which tells the destructor whether there is still a process to kill. The free
 * functions below add a run-to-the-end call, temporary folders and polling helpers with a time
 * limit.
 */
#include "tests/app/RelaykickProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace app_test
{

namespace
{
constexpr std::chrono::minutes kLongestRun{1};
} // namespace

RelaykickProcess::RelaykickProcess(const std::string& arguments, const std::string& environment,
                                   const std::string& folder)
{
    // exec keeps the shell's pid for the game, so signals reach the game itself.
    const std::string command = (folder.empty() ? std::string() : "cd '" + folder + "' && ") + "exec env " +
                                environment + " " + RELAYKICK_BIN + " " + arguments + " 2>&1";
    // The child writes to pipeEnds[1] and this process reads from pipeEnds[0]. Only stdout is
    // redirected here, because the command's own 2>&1 makes stderr follow it.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    std::array<char*, 4> argv{shell.data(), flag.data(), const_cast<char*>(command.c_str()), nullptr};
    // A nonzero result means the shell itself could not start. A game binary that cannot be run
    // shows up later, as a nonzero exit code from Wait.
    const int spawned = posix_spawn(&m_Pid, shell.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read end reports end of file only when no writer is left, so this process must give up
    // its own copy of the write end.
    close(pipeEnds[1]);
    m_Output = pipeEnds[0];
    if (spawned != 0)
        throw std::runtime_error("could not start " + command);
}

RelaykickProcess::~RelaykickProcess()
{
    // After a successful Wait the pid may already belong to another process, so it must not be
    // killed then. Otherwise the waitpid after the kill keeps a zombie from staying behind.
    if (!m_Reaped)
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
    close(m_Output);
}

void RelaykickProcess::Signal(int signal) const
{
    kill(m_Pid, signal);
}

bool RelaykickProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_Printed.find(text) == std::string::npos)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // False from ReadAvailable means the output has ended, so no more text can come and
        // waiting out the limit would be pointless.
        if (left.count() <= 0 || !ReadAvailable(left))
            return m_Printed.find(text) != std::string::npos;
    }
    return true;
}

std::optional<RunResult> RelaykickProcess::Wait(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // Reading comes before waiting for the exit, since a game that fills the pipe would block in
    // its write and not end.
    while (ReadAvailable(std::chrono::milliseconds(50)) && std::chrono::steady_clock::now() < end)
    {
    }
    int status = 0;
    for (;;)
    {
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            break;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_Reaped = true;
    while (ReadAvailable(std::chrono::milliseconds(0)))
    {
    }
    return RunResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, m_Printed};
}

bool RelaykickProcess::ReadAvailable(std::chrono::milliseconds wait)
{
    pollfd ready{m_Output, POLLIN, 0};
    // A timeout counts as still open. A closed pipe makes poll return at once, and the read then
    // gets 0 bytes, which is what gives false.
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0)
        return true;
    std::array<char, 4096> buffer{};
    const ssize_t got = read(m_Output, buffer.data(), buffer.size());
    if (got <= 0)
        return false;
    m_Printed.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
}

RunResult RunGame(const std::string& arguments, const std::string& environment, const std::string& folder)
{
    RelaykickProcess game(arguments, environment, folder);
    if (std::optional<RunResult> result = game.Wait(kLongestRun))
        return *result;
    // -2 differs from the exit codes 0 to 255 and from the -1 of a signal. Returning destroys
    // `game`, which kills the run.
    return {-2, "the run did not end within a minute"};
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-app-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_Path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
}

int Occurrences(const std::string& output, const std::string& text)
{
    // Matches do not overlap: "aa" is counted twice in "aaaa", at 0 and at 2.
    int count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos;
         at = output.find(text, at + text.size()))
        ++count;
    return count;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so it gets one try even with a limit of zero.
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool WaitForFileText(const std::filesystem::path& file, const std::string& text,
                     std::chrono::milliseconds limit)
{
    // Each try reads the file afresh from its start. One that does not exist yet reads as empty,
    // so the wait goes on.
    return WaitUntil(
        [&]
        {
            std::ifstream in(file);
            const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            return held.find(text) != std::string::npos;
        },
        limit);
}

// The closing quote in the search text keeps launch 1 from matching a record of launch 10.
bool WaitForLaunch(const std::filesystem::path& data, int launch, std::chrono::milliseconds limit)
{
    // The analytics outbox records the launch as the game counts it, whether or not anything uploads.
    return WaitForFileText(data / "analytics" / "design.jsonl",
                           "\"LogAppLaunchEvent:GameLaunchCount:" + std::to_string(launch) + "\"", limit);
}

} // namespace app_test
