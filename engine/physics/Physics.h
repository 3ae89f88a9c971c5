#pragma once
// Scene-wide physics queries and settings of the current world, as scripts call them.

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <vector>

namespace rk
{

// Static entry points into the current world's physics system.
class Physics
{
public:
    // Every layer.
    static constexpr int AllLayers = PhysicsWorld::kAllLayers;

    // The nearest collider (triggers included) on a layer of `layerMask` along the ray within `maxDistance`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kMaxCastDistance, int layerMask = AllLayers);
    // Whether any collider lies on the ray.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = PhysicsWorld::kMaxCastDistance, int layerMask = AllLayers);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = PhysicsWorld::kMaxCastDistance,
                                              int layerMask = AllLayers);
    // The nearest collider a sphere of `radius` meets when swept along the ray.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = PhysicsWorld::kMaxCastDistance, int layerMask = AllLayers);
    // Makes layers `a` and `b` ignore (or again see) each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Whether layers `a` and `b` ignore each other.
    static bool GetIgnoreLayerCollision(int a, int b);
    // The gravity acceleration.
    static glm::vec3 gravity();
    // Sets the gravity acceleration.
    static void SetGravity(const glm::vec3& value);
    // Pushes poses moved by code into the simulation now.
    static void SyncTransforms();
};

} // namespace rk
