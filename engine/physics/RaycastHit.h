#pragma once
// The result of a ray or sphere cast against colliders.

#include <glm/glm.hpp>

namespace rk
{

class Collider;
class Rigidbody;
class Transform;

// Where a cast met a collider.
struct RaycastHit
{
    // World position of the hit.
    glm::vec3 point{0.f};
    // Surface normal at the hit.
    glm::vec3 normal{0.f};
    // Distance from the cast's origin along its direction.
    float distance = 0.f;
    // The collider hit.
    Collider* collider = nullptr;
    // The hit collider's rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    // The hit rigid body's transform, or the collider's own when it has no body.
    Transform* transform = nullptr;
};

} // namespace rk
