/*
 * Forwards each static physics call to the physics system of whichever world is current at that
 * moment, so nothing is stored here between calls. The system is looked up again for every call
 * and created on first use, which means that even a plain query or getter can add it to the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace rk
{

namespace
{
PhysicsWorld& Current()
{
    return PhysicsWorld::Of(World::Current());
}
} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask)
{
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask)
{
    // The nearest hit is still worked out in full and then dropped, so this overload costs as much
    // as the other.
    RaycastHit ignored;
    return Current().Raycast(origin, direction, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask)
{
    return Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask)
{
    return Current().SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore)
{
    Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b)
{
    return Current().GetIgnoreLayerCollision(a, b);
}

glm::vec3 Physics::gravity()
{
    return Current().gravity();
}

void Physics::SetGravity(const glm::vec3& value)
{
    Current().SetGravity(value);
}

void Physics::SyncTransforms()
{
    Current().SyncTransforms();
}

} // namespace rk
