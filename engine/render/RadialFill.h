#pragma once
// A clock-style partial fill of an image or a disc (countdowns, cooldowns).

namespace rk
{

// Which part of a full turn is drawn.
struct RadialFill
{
    // Filled fraction, 0..1.
    float amount = 1.0f;
    // Where the fill starts, degrees counter-clockwise from +X (90 is the top).
    float startDegrees = 90.0f;
    // Whether the fill grows clockwise.
    bool clockwise = true;
};

} // namespace rk
