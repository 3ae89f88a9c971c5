#pragma once
// Progress of a scene load running over several frames.

#include "engine/core/Event.h"

#include <atomic>
#include <string>

namespace rk
{

// Handle to an asynchronous scene load: progress rises to 0.9 while the file is read and parsed,
// stays there until allowSceneActivation is true, then the scene is built, progress is 1 and isDone.
class AsyncOperation
{
public:
    // Loading progress in [0, 1].
    float progress() const { return m_Progress.load(); }
    // Whether the load finished (successfully or not).
    bool isDone() const { return m_Done.load(); }
    // Why the load failed; empty while running and after success.
    const std::string& error() const { return m_Error; }

    // While false the scene is held at 0.9, ready but not built.
    bool allowSceneActivation = true;
    // Raised on the main thread when the load finishes.
    Event<void(AsyncOperation*)> completed;

    // Moves progress forward (the loader's side).
    void ReportProgress(float value) { m_Progress.store(value); }
    // Marks the load finished, failed when `error` is not empty (the loader's side).
    void Finish(std::string error = {});

private:
    // Fraction done, written by the loader and read by anyone.
    std::atomic<float> m_Progress{0.f};
    // Whether the load finished, either way.
    std::atomic<bool> m_Done{false};
    // Why the load failed; empty on success.
    std::string m_Error;
};

} // namespace rk
