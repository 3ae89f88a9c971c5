#pragma once
// A fresh world per test with helpers to run it for a while and note when things happen.

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rk::test
{

// Builds a headless world and runs it in fixed frames of exactly representable length.
class TweenWorldFixture : public ::testing::Test
{
protected:
    // Frame length used by Run: a power of two, so frame times add up without rounding.
    static constexpr float kFrame = 1.f / 128.f;

    // Runs whole frames until `seconds` more real time has passed.
    void Run(double seconds, float frame = kFrame);
    // Runs exactly one frame.
    void Step(float frame = kFrame);
    // Real seconds since the world started.
    double Now() const;
    // Creates a game object in the world.
    GameObject* MakeObject(const std::string& name = "Target");

    std::unique_ptr<World> world = std::make_unique<World>(7);
};

// A value animated by tests, with a count of writes so tests can tell whether a setter ran.
struct Probe
{
    // The animated value.
    float value = 0.f;
    // Number of times the setter wrote it.
    int writes = 0;
    // Getter for To().
    auto Getter()
    {
        return [this] { return value; };
    }
    // Setter for To(); counts writes.
    auto Setter()
    {
        return [this](float v)
        {
            value = v;
            ++writes;
        };
    }
};

} // namespace rk::test
