#pragma once
// The remote-configuration backend: loads a document of remote values from a file or an http(s) address
// on its own thread, once, and hands the outcome to whoever asks.

#include "services/remoteconfig/RemoteConfigOptions.h"
#include "services/remoteconfig/RemoteConfigResult.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace services
{

// One fetch per backend, started at construction; completions run on whichever thread has the outcome.
class RemoteConfigBackend
{
public:
    // Receives the outcome; called on the backend's thread, or on the caller's when it is already known.
    using Completion = std::function<void(const RemoteConfigResult&)>;
    // Produces the outcome on the backend's thread; it should return soon once the flag is set.
    using Loader =
        std::function<RemoteConfigResult(const RemoteConfigOptions&, const std::atomic<bool>& i_Cancel)>;

    // Starts loading `i_Options.source` with `i_Loader` (the file or http(s) loader by default) on a
    // background thread.
    explicit RemoteConfigBackend(RemoteConfigOptions i_Options, Loader i_Loader = &RemoteConfigBackend::Load);
    // Cancels a transfer still running and waits for the thread (about a second at most).
    ~RemoteConfigBackend();
    RemoteConfigBackend(const RemoteConfigBackend&) = delete;
    RemoteConfigBackend& operator=(const RemoteConfigBackend&) = delete;

    // Calls `i_Completion` with the outcome once it is known (at once when it already is).
    void FetchAsync(Completion i_Completion);
    // Blocks until the outcome is known and every completion waiting for it has run. Never call it from
    // the frame thread of a running game.
    void Wait();
    // The source and limits.
    const RemoteConfigOptions& Options() const { return m_Options; }

    // Loads the source now, on the calling thread: a file, or an http(s) address.
    static RemoteConfigResult Load(const RemoteConfigOptions& i_Options, const std::atomic<bool>& i_Cancel);

private:
    // The thread's work: load, then hand the outcome to every waiting completion.
    void Run();
    // Reads a file under the size cap.
    static RemoteConfigResult LoadFile(const RemoteConfigOptions& i_Options);

    const RemoteConfigOptions m_Options;
    const Loader m_Loader;
    // Set by the destructor; ends a transfer early.
    std::atomic<bool> m_Cancel{false};
    std::mutex m_Lock;
    // Signals Wait that the waiting completions have run.
    std::condition_variable m_Done;
    // Whether the waiting completions have run (under m_Lock).
    bool m_IsDone = false;
    // The outcome once known (under m_Lock).
    std::optional<RemoteConfigResult> m_Result;
    // Completions waiting for the outcome (under m_Lock).
    std::vector<Completion> m_Waiting;
    std::thread m_Thread;
};

} // namespace services
