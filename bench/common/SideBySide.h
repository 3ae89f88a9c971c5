#pragma once
// Runs the engine's work and a baseline written against the raw libraries in turns within one benchmark,
// so both see the same machine state, and reports each per unit of work and their ratio.

#include <benchmark/benchmark.h>

#include <time.h>

namespace rk::bench
{

// Measures the CPU time this thread spends on the work done while it is alive; set-up before and after is
// not counted. CPU time rather than wall time: on a shared machine a preempted run is not a slower one.
class Stopwatch
{
public:
    // Starts timing.
    Stopwatch() : m_Start(Now()) {}
    // CPU seconds of this thread since construction.
    double Seconds() const { return Now() - m_Start; }

private:
    // This thread's CPU clock, in seconds.
    static double Now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    // When timing began.
    double m_Start;
};

// Seconds the engine's work and the baseline's took in one round.
struct RoundSeconds
{
    double ours = 0.0;
    double raw = 0.0;
};

// `round` builds fresh set-ups for both, runs `units` units of work on each (in turns, if it likes) and
// returns the seconds each took. The benchmark's time is ours; the counters give both per unit (in `scale`
// units of a second, 1e9 for nanoseconds) and ours over raw.
template <class Round>
void RunInTurns(benchmark::State& state, double units, double scale, Round&& round)
{
    double oursTotal = 0.0;
    double rawTotal = 0.0;
    for (auto _ : state)
    {
        const RoundSeconds seconds = round();
        rawTotal += seconds.raw;
        oursTotal += seconds.ours;
        state.SetIterationTime(seconds.ours);
    }
    const double rounds = static_cast<double>(state.iterations()) * units;
    state.counters["ours"] = oursTotal / rounds * scale;
    state.counters["raw"] = rawTotal / rounds * scale;
    state.counters["ratio"] = rawTotal > 0.0 ? oursTotal / rawTotal : 0.0;
}

// Each of `ours` and `raw` builds its own fresh set-up, runs `units` units of work on it and returns the
// seconds the work took; they run one after the other. Reported as RunInTurns does.
template <class Ours, class Raw>
void RunSideBySide(benchmark::State& state, double units, double scale, Ours&& ours, Raw&& raw)
{
    RunInTurns(state, units, scale,
               [&]
               {
                   RoundSeconds seconds;
                   seconds.ours = ours();
                   seconds.raw = raw();
                   return seconds;
               });
}

} // namespace rk::bench
