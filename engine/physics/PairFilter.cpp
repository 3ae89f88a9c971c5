#include "engine/physics/PairFilter.h"

#include "engine/physics/BodyLink.h"
#include "engine/physics/LayerMatrix.h"

#include <btBulletCollisionCommon.h>

namespace rk
{

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const BodyTraits a = BodyLink::Traits(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const BodyTraits b = BodyLink::Traits(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (m_Layers.Ignores(a.layer, b.layer))
        return false;
    // Static geometry never reports against static geometry.
    if (!a.rigidbody && !b.rigidbody)
        return false;
    // A body's own colliders and triggers do not touch each other.
    if (a.rigidbody == b.rigidbody)
        return false;
    // Solid contacts only matter when something is pushed; kinematic against static is silent.
    return a.trigger || b.trigger || a.free || b.free;
}

} // namespace rk
