#pragma once
// Ties Bullet collision objects back to the components that own them.

class btCollisionObject;

namespace rk
{

class Collider;
class Rigidbody;

// What the pair filter needs to know about one Bullet object.
struct BodyTraits
{
    // Layer of the owning object.
    int layer = 0;
    // The rigid body the object moves with, or null for a static collider.
    const Rigidbody* rigidbody = nullptr;
    // Whether the object is a trigger.
    bool trigger = false;
    // Whether the object is moved by forces (a non-kinematic body).
    bool free = false;
};

// Tags Bullet objects with their owner and reads the tags back.
class BodyLink
{
public:
    // Marks `object` as the own object of `collider`.
    static void Tag(btCollisionObject& object, Collider& collider);
    // Marks `object` as the body of `rigidbody`.
    static void Tag(btCollisionObject& object, Rigidbody& rigidbody);
    // The collider behind `object`; `child` picks the collider inside a rigid body's compound.
    static Collider* ColliderOf(const btCollisionObject& object, int child);
    // The collider behind `object` when it stands for exactly one, else null (a body of several or none).
    static Collider* SoleColliderOf(const btCollisionObject& object);
    // The rigid body `object` belongs to, or null.
    static Rigidbody* RigidbodyOf(const btCollisionObject& object);
    // Layer, body and kind of `object`.
    static BodyTraits Traits(const btCollisionObject& object);
};

} // namespace rk
