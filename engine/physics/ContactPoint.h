#pragma once
// One point where two colliders touch.

#include <glm/glm.hpp>

namespace rk
{

class Collider;

// A contact as seen from one of the two colliders.
struct ContactPoint
{
    // World position of the contact.
    glm::vec3 point{0.f};
    // World normal pointing from the other collider towards this one.
    glm::vec3 normal{0.f, 1.f, 0.f};
    // Distance between the surfaces; negative while they overlap.
    float separation = 0.f;
    // The collider receiving the notification.
    Collider* thisCollider = nullptr;
    // The collider it touches.
    Collider* otherCollider = nullptr;
};

} // namespace rk
