#pragma once
// How Rigidbody::AddForce and AddTorque interpret their vector.

namespace rk
{

// Interpretation of a force or torque vector.
enum class ForceMode
{
    Force,         // continuous force over the next step, mass-dependent
    Acceleration,  // continuous acceleration over the next step, mass-independent
    Impulse,       // instant change of momentum, mass-dependent
    VelocityChange // instant change of velocity, mass-independent
};

} // namespace rk
