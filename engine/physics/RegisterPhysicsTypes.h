#pragma once
// Registration of the physics component types for scene files.

namespace rk
{

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider; safe to call more than once.
void RegisterPhysicsTypes();

} // namespace rk
