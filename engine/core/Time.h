#pragma once
// Frame timing of the current world, read through static accessors as scripts expect.

#include <functional>

namespace rk
{

// Per-world time state; the world advances it every frame.
struct TimeState
{
    // Scaled duration of the current frame (the fixed step inside FixedUpdate).
    float deltaTime = 0.f;
    // Unscaled duration of the current frame.
    float unscaledDeltaTime = 0.f;
    // Scaled time since the world started.
    double time = 0.0;
    // Unscaled time since the world started.
    double unscaledTime = 0.0;
    // Factor from real time to game time.
    float timeScale = 1.f;
    // Duration of one physics step.
    float fixedDeltaTime = 0.02f;
    // Longest scaled frame the fixed steps catch up with.
    float maximumDeltaTime = 1.f / 3.f;
    // Scaled time of the fixed steps run so far.
    double fixedTime = 0.0;
    // Real seconds since the world started (simulated unless a real clock is installed).
    double realtimeSinceStartup = 0.0;
    // Requested frames per second; -1 means as fast as possible.
    int targetFrameRate = -1;
    // Frames completed so far.
    long long frameCount = 0;
    // True while fixed steps run.
    bool inFixedStep = false;
    // Seconds source for real time; empty for a fully simulated clock.
    std::function<double()> realClock;
    // Value of realClock when the world started.
    double realClockStart = 0.0;
    // Scaled time not yet consumed by fixed steps.
    double fixedAccumulator = 0.0;
};

// Static accessors to the current world's time.
class Time
{
public:
    // Scaled duration of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    // Unscaled duration of this frame.
    static float unscaledDeltaTime();
    // Scaled seconds since start.
    static float time();
    // Unscaled seconds since start.
    static float unscaledTime();
    // Real seconds since start.
    static float realtimeSinceStartup();
    // Game-time factor.
    static float timeScale();
    // Sets the game-time factor (negative values clamp to 0).
    static void SetTimeScale(float scale);
    // Seconds per physics step.
    static float fixedDeltaTime();
    // Sets the physics step.
    static void SetFixedDeltaTime(float seconds);
    // Frames completed.
    static long long frameCount();
    // The requested frame rate.
    static int targetFrameRate();
    // Requests a frame rate (-1: unlimited).
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace rk
