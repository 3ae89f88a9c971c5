#pragma once
// What a component learns about a solid collision with another collider.

#include "engine/physics/ContactPoint.h"

#include <glm/glm.hpp>

#include <vector>

namespace rk
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The other side of a collision, its contacts and the speed of the impact.
struct Collision
{
    // The other collider.
    Collider* collider = nullptr;
    // The object that collider is on.
    GameObject* gameObject = nullptr;
    // The other collider's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The other rigid body's transform, or the other collider's when it has no body.
    Transform* transform = nullptr;
    // Contact points of this step (empty on exit).
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus this body's, taken before the step.
    glm::vec3 relativeVelocity{0.f};

    // Number of contact points.
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact point at `index`.
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

} // namespace rk
