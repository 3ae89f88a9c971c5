#pragma once
// The world's physics system: a Bullet dynamics world stepped once per fixed step.

#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btRigidBody;

namespace rk
{

class Collider;
class Rigidbody;
class World;

// Owns the Bullet world. Each fixed step: push code-moved poses into Bullet, run exactly one
// internal step, write free bodies back to their transforms, then send contact notifications.
class PhysicsWorld final : public WorldSystem
{
public:
    // Largest distance a cast reaches, standing in for "unbounded".
    static constexpr float kMaxCastDistance = 1e5f;
    // Every layer.
    static constexpr int kAllLayers = ~0;

    // A physics system for `owner`; use Of() rather than building one directly.
    explicit PhysicsWorld(World& owner);
    // Lets go of any body and collider still registered.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics system of `world`, installed on first use.
    static PhysicsWorld& Of(World& world);

    // Runs one simulation step of `fixedDt` seconds and sends the notifications it produced.
    void OnFixedStep(float fixedDt) override;

    // Acceleration applied to bodies that use gravity.
    glm::vec3 gravity() const { return m_Gravity; }
    // Sets the gravity acceleration.
    void SetGravity(const glm::vec3& value);
    // Makes layers `a` and `b` ignore (or again see) each other.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    // Whether layers `a` and `b` ignore each other.
    bool GetIgnoreLayerCollision(int a, int b) const { return m_Layers.Ignores(a, b); }

    // The nearest collider on a layer of `layerMask` along the ray, triggers included.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kMaxCastDistance, int layerMask = kAllLayers);
    // Every collider on the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kMaxCastDistance, int layerMask = kAllLayers);
    // The nearest collider a sphere of `radius` meets when swept along the ray.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance = kMaxCastDistance, int layerMask = kAllLayers);
    // Pushes every pose moved by code into Bullet now (casts do this once per frame by themselves).
    void SyncTransforms();

    // Steps run so far.
    std::uint64_t stepCount() const { return m_StepCount; }
    // Bullet collision objects in the simulation.
    int objectCount() const;
    // Collider pairs currently touching.
    std::size_t contactPairCount() const { return m_Contacts.pairCount(); }

    // A collider became enabled and active.
    void AddCollider(Collider& collider);
    // A collider stopped being enabled and active.
    void RemoveCollider(Collider& collider);
    // A rigid body became enabled and active.
    void AddRigidbody(Rigidbody& body);
    // A rigid body stopped being enabled and active.
    void RemoveRigidbody(Rigidbody& body);
    // Re-filters the pairs of a body and of the triggers it carries after its kind changed.
    void RefreshPairsOf(Rigidbody& body);
    // Re-enters a Bullet body after its kind, flags or shape changed, so that Bullet re-filters its pairs.
    void Reinsert(btRigidBody& body, bool kinematic);
    // Puts a rigid body's Bullet body into the Bullet world with its kind's flags, unless it has no use
    // there.
    void InsertBody(Rigidbody& body);
    // Takes a Bullet body out of the Bullet world if it is in it.
    void Withdraw(btRigidBody& body);

private:
    // Pushes field changes and code-moved poses into Bullet; `stepping` also applies moves and drag.
    void Sync(bool stepping, float dt);
    // Rebuilds a collider whose fields, scale or layer changed.
    void SyncCollider(Collider& collider);
    // Moves a collider's own Bullet object to its transform.
    void SyncColliderPose(Collider& collider);
    // Whether a collider centred on its body's own object was last placed at the pose the body has just
    // taken from their transform, so that its own Bullet object is where it belongs.
    static bool StaysWithItsBody(const Collider& collider);
    // Applies pending moves, teleports and drag of one body.
    void SyncRigidbody(Rigidbody& body, bool stepping, float dt);
    // Takes a kinematic body's velocity for the coming step, and keeps Bullet's velocities of one outside
    // Bullet's world up to date.
    static void SyncKinematicMotion(Rigidbody& body, float dt);
    // Re-filters every pair after the layer matrix changed.
    void RefreshLayers();
    // Syncs before a cast unless done already this frame and step.
    void EnsureQuerySync();
    // The nearest simulated rigid body on the collider's object or an ancestor.
    Rigidbody* FindRigidbodyFor(const Collider& collider) const;
    // Puts a collider into its body's compound, or into its own Bullet object.
    void Place(Collider& collider);
    // Takes a collider out of wherever Place put it.
    void Unplace(Collider& collider);
    // Creates the collider's own Bullet object at its pose.
    void CreateStandalone(Collider& collider);
    // Hands the contact points Bullet's manifolds hold after a step to the contact tracker.
    void CollectTouches();
    // Hands the contact points of one manifold to the contact tracker.
    void CollectTouchesOf(const btPersistentManifold& manifold);
    // Velocity of the collider's body when the step began (zero for static colliders).
    static glm::vec3 VelocityBeforeStep(const Collider& collider);
    // A ray cast's hits, nearest first (only the nearest unless `everyHit`).
    std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, bool everyHit);
    // A hit record for `collider`.
    RaycastHit MakeHit(Collider& collider, const glm::vec3& point, const glm::vec3& normal,
                       float distance) const;

    // The world this system belongs to (for its frame count).
    World& m_Owner;
    // Which layers collide.
    LayerMatrix m_Layers;
    // Broad-phase pair filter over m_Layers.
    PairFilter m_Filter;
    // Bullet's collision algorithms and memory pools.
    std::unique_ptr<btCollisionConfiguration> m_Configuration;
    // Bullet's narrow phase.
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    // Bullet's broad phase.
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    // Bullet's contact solver.
    std::unique_ptr<btConstraintSolver> m_Solver;
    // The Bullet world.
    std::unique_ptr<btDiscreteDynamicsWorld> m_Dynamics;
    // Touching pairs and their notifications.
    ContactTracker m_Contacts;
    // Simulated colliders in the order they joined.
    std::vector<Collider*> m_Colliders;
    // Simulated rigid bodies in the order they joined.
    std::vector<Rigidbody*> m_Bodies;
    // Gravity acceleration.
    glm::vec3 m_Gravity{0.f, -9.81f, 0.f};
    // Steps run so far.
    std::uint64_t m_StepCount = 0;
    // The layer matrix changed since the last step.
    bool m_LayersChanged = false;
    // Frame of the last cast synchronisation.
    long long m_QuerySyncFrame = -1;
    // Step count at the last cast synchronisation.
    std::uint64_t m_QuerySyncStep = 0;
};

} // namespace rk
