/*
 * Stores the kind of owner in a Bullet object's user index and the owner's address in its user
 * pointer, then reads both back to find colliders, bodies and filter traits. The pointer is
 * untyped, so the index is checked before each cast; an index of neither kind gives null or
 * default traits.
 */
#include "engine/physics/BodyLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace rk
{

namespace
{
enum OwnerKind : int
{
    kNone = -1,
    kCollider = 1,
    kRigidbody = 2
};
} // namespace

// Keeps a bare address, so the collider must stay alive and in place while the object can be
// looked up.
void BodyLink::Tag(btCollisionObject& object, Collider& collider)
{
    object.setUserIndex(kCollider);
    object.setUserPointer(&collider);
}

void BodyLink::Tag(btCollisionObject& object, Rigidbody& rigidbody)
{
    object.setUserIndex(kRigidbody);
    object.setUserPointer(&rigidbody);
}

Collider* BodyLink::ColliderOf(const btCollisionObject& object, int child)
{
    if (object.getUserIndex() == kCollider)
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kRigidbody)
        return nullptr;
    const auto& solids = static_cast<Rigidbody*>(object.getUserPointer())->m_Solids;
    if (solids.empty())
        return nullptr;
    // A compound with one child may report no child index.
    const bool inRange = child >= 0 && static_cast<std::size_t>(child) < solids.size();
    // With three solids, child 2 picks the third, while -1 or 3 falls back to the first.
    return solids[inRange ? static_cast<std::size_t>(child) : 0];
}

Collider* BodyLink::SoleColliderOf(const btCollisionObject& object)
{
    if (object.getUserIndex() == kCollider)
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kRigidbody)
        return nullptr;
    const auto& solids = static_cast<Rigidbody*>(object.getUserPointer())->m_Solids;
    return solids.size() == 1 ? solids.front() : nullptr;
}

Rigidbody* BodyLink::RigidbodyOf(const btCollisionObject& object)
{
    if (object.getUserIndex() == kRigidbody)
        return static_cast<Rigidbody*>(object.getUserPointer());
    if (object.getUserIndex() == kCollider)
        return static_cast<Collider*>(object.getUserPointer())->attachedRigidbody();
    return nullptr;
}

BodyTraits BodyLink::Traits(const btCollisionObject& object)
{
    BodyTraits traits;
    if (object.getUserIndex() == kCollider)
    {
        const auto* collider = static_cast<const Collider*>(object.getUserPointer());
        traits.layer = collider->gameObject()->layer;
        // Uses the flag the shape was built with, so a changed isTrigger counts only after a
        // rebuild.
        traits.trigger = collider->m_Built.trigger;
        traits.rigidbody = collider->attachedRigidbody();
    }
    else if (object.getUserIndex() == kRigidbody)
    {
        traits.rigidbody = static_cast<const Rigidbody*>(object.getUserPointer());
        // The layer is the body object's own, whatever layers its solids are on; trigger stays
        // false.
        traits.layer = traits.rigidbody->gameObject()->layer;
    }
    // A trigger attached to a non-kinematic body counts as free too; without a body it never does.
    traits.free = traits.rigidbody && !traits.rigidbody->isKinematic();
    return traits;
}

} // namespace rk
