#pragma once
// Routines: C++20 coroutines owned by a component that wait for frames, time or conditions.

#include <coroutine>
#include <functional>
#include <memory>

namespace rk
{

// Resume on the next frame.
struct NextFrame
{
};

// Resume after this many seconds of game (scaled) time.
struct WaitForSeconds
{
    // Seconds of game time to wait.
    float seconds = 0.f;
};

// Resume after this many seconds of real (unscaled) time.
struct WaitForSecondsRealtime
{
    // Seconds of real time to wait.
    float seconds = 0.f;
};

// Resume on the first frame on which the predicate holds.
struct WaitUntil
{
    // Checked once per frame.
    std::function<bool()> predicate;
};

// Scheduler-side state of one running routine, shared with its `Coroutine` handles.
struct RoutineState
{
    // What the routine is waiting for.
    enum class Wait
    {
        None,
        Frame,
        Seconds,
        Realtime,
        Until,
        Child
    };

    // The coroutine frame; null once finished and destroyed.
    std::coroutine_handle<> handle;
    // The current wait.
    Wait wait = Wait::None;
    // Frame counter value after which the routine may resume.
    long long frameWaited = 0;
    // Game or real time at which a timed wait ends.
    double resumeAt = 0.0;
    // Condition of a WaitUntil.
    std::function<bool()> predicate;
    // Routine waited on by a Child wait.
    std::shared_ptr<RoutineState> child;
    // The routine ran to its end or was stopped.
    bool done = false;
    // A stop was requested while the routine was running; it ends at its next wait.
    bool stopRequested = false;
    // The routine is executing right now.
    bool running = false;

    // Destroys the coroutine frame, if any, and marks the routine done.
    void Finish();
    // Destroys the coroutine frame.
    ~RoutineState() { Finish(); }
};

// Handle to a started routine: can be stopped, polled, or awaited from another routine.
class Coroutine
{
public:
    // An empty handle.
    Coroutine() = default;
    // A handle to `state`.
    explicit Coroutine(std::shared_ptr<RoutineState> state) : m_State(std::move(state)) {}
    // True once the routine ended or was stopped (an empty handle counts as done).
    bool IsDone() const { return !m_State || m_State->done; }
    // The shared state, for the scheduler.
    const std::shared_ptr<RoutineState>& State() const { return m_State; }

private:
    // State shared with the scheduler.
    std::shared_ptr<RoutineState> m_State;
};

// The return type of a routine function: `Routine Blink() { co_await WaitForSeconds{1}; }`.
class Routine
{
public:
    // Coroutine promise: turns each co_await into a wait recorded in the routine's state.
    struct promise_type
    {
        // The state this routine reports to; set when it is started.
        RoutineState* state = nullptr;

        // Creates the routine object owning the new frame.
        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Routines do not run until started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The frame stays until the scheduler destroys it.
        std::suspend_always final_suspend() noexcept;
        // Routines return nothing.
        void return_void() {}
        // An error inside a routine is logged and ends that routine only.
        void unhandled_exception();

        // Waits for the next frame.
        std::suspend_always await_transform(NextFrame);
        // Waits for game time.
        std::suspend_always await_transform(WaitForSeconds wait);
        // Waits for real time.
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        // Waits for a condition.
        std::suspend_always await_transform(WaitUntil wait);
        // Waits until another routine ends.
        std::suspend_always await_transform(const Coroutine& child);
    };

    // Moves ownership of the frame.
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine& operator=(Routine&&) = delete;
    // Destroys a frame that was never started.
    ~Routine();

    // Hands the frame over to the scheduler.
    std::coroutine_handle<promise_type> Release();

private:
    // Made by the promise only.
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_Handle(handle) {}
    // The routine's frame, empty once released or moved.
    std::coroutine_handle<promise_type> m_Handle;
};

} // namespace rk
