#pragma once
// A body simulated by the physics world: free (forces, gravity, contacts) or kinematic (moved by code).

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <LinearMath/btMotionState.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace rk
{

class Collider;
class PhysicsWorld;
template <class T>
class Fields;

// Rigid body over the colliders of its object and of descendants without a body of their own.
// The physics world reads kinematic poses and writes free poses through the motion-state interface.
class Rigidbody final : public Component, private btMotionState
{
public:
    // A body not yet in any physics world.
    Rigidbody();
    // Leaves the physics world it is in.
    ~Rigidbody() override;

    // Mass in kilograms (ignored while kinematic).
    float mass() const { return m_Mass; }
    // Sets the mass; values below a gram clamp to a gram.
    void SetMass(float value);
    // Linear drag: the fraction of velocity lost per second.
    float drag() const { return m_Drag; }
    // Sets the linear drag (not negative).
    void SetDrag(float value);
    // Angular drag: the fraction of angular velocity lost per second.
    float angularDrag() const { return m_AngularDrag; }
    // Sets the angular drag (not negative).
    void SetAngularDrag(float value);
    // Whether the world's gravity pulls the body.
    bool useGravity() const { return m_UseGravity; }
    // Switches gravity for this body.
    void SetUseGravity(bool value);
    // Whether the body is moved by code instead of forces.
    bool isKinematic() const { return m_IsKinematic; }
    // Switches between kinematic and free; both velocities are zeroed.
    void SetIsKinematic(bool value);
    // Frozen axes.
    RigidbodyConstraints constraints() const { return m_Constraints; }
    // Freezes translation or rotation axes.
    void SetConstraints(RigidbodyConstraints value);

    // Linear velocity in units per second.
    glm::vec3 velocity() const;
    // Sets the linear velocity (free bodies).
    void SetVelocity(const glm::vec3& value);
    // Angular velocity in radians per second.
    glm::vec3 angularVelocity() const;
    // Sets the angular velocity (free bodies).
    void SetAngularVelocity(const glm::vec3& value);

    // Adds a force at the centre of the body, interpreted by `mode`; kinematic bodies ignore it.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Adds a force at a world position, which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // Adds a torque about the centre, interpreted by `mode`.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, fading to nothing at `radius`; the push point is lowered
    // by `upwardsModifier`, which lifts the body.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to `position` during the next step, pushing what is in the way.
    void MovePosition(const glm::vec3& position);
    // Turns a kinematic body to `rotation` during the next step.
    void MoveRotation(const glm::quat& rotation);

    // Puts the body to sleep until something touches or wakes it.
    void Sleep();
    // Wakes the body.
    void WakeUp();
    // Whether the body is asleep.
    bool IsSleeping() const;

    // mass, drag, angularDrag, useGravity, isKinematic, constraints.
    static void DescribeFields(Fields<Rigidbody>& fields);

    // Joins the physics world and takes over the colliders below it.
    void OnEnable() override;
    // Leaves the physics world; its colliders become static.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyLink;

    // Bullet asks for the pose of a kinematic body: the object's transform.
    void getWorldTransform(btTransform& pose) const override;
    // Bullet hands over the pose of a free body after a step: written to the transform.
    void setWorldTransform(const btTransform& pose) override;

    // Creates the Bullet body at the object's pose.
    void CreateBody();
    // Rebuilds the compound from the solid colliders and refreshes mass and inertia.
    void RebuildShape();
    // The shape Bullet simulates: empty, the lone centred collider's own, or the compound.
    btCollisionShape* SimulatedShape() const;
    // Applies mass, inertia, kinematic flags, gravity, constraints to the Bullet body.
    void ApplySettings();
    // Remembers the transform's pose as the one the simulation last agreed with.
    void RememberPose();
    // Whether code moved the transform since the simulation last wrote or read it.
    bool TransformMoved() const;
    // Gets the Bullet body out of a sleep so that new forces act.
    void Activate();
    // Releases the Bullet body and its shapes.
    void DestroyBody();
    // Places the body at its transform's pose without any velocity from the jump.
    void Teleport();
    // Updates compound children whose objects moved relative to the body.
    void RefreshChildPoses();
    // Slows a free body by its linear and angular drag over `dt`.
    void ApplyDrag(float dt);
    // Inertia of the compound for the current mass.
    btVector3 ComputeInertia() const;
    // Pose of a solid collider in the body's frame.
    btTransform LocalPoseOf(const Collider& collider) const;

    // Mass in kilograms.
    float m_Mass = 1.f;
    // Linear drag per second.
    float m_Drag = 0.f;
    // Angular drag per second.
    float m_AngularDrag = 0.05f;
    // Pulled by the world's gravity.
    bool m_UseGravity = true;
    // Moved by code, not forces.
    bool m_IsKinematic = false;
    // Frozen axes.
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    // Velocity a body created later starts with.
    glm::vec3 m_Velocity{0.f};
    // Angular velocity a body created later starts with.
    glm::vec3 m_AngularVelocity{0.f};

    // The physics system while simulated, else null.
    PhysicsWorld* m_World = nullptr;
    // The Bullet body while simulated.
    std::unique_ptr<btRigidBody> m_Body;
    // Shape of the body when it carries solid colliders.
    std::unique_ptr<btCompoundShape> m_Compound;
    // Shape of the body when it carries none.
    std::unique_ptr<btEmptyShape> m_Empty;
    // Solid colliders in compound child order.
    std::vector<Collider*> m_Solids;
    // Target of MovePosition, applied at the next step.
    std::optional<glm::vec3> m_MovePosition;
    // Target of MoveRotation, applied at the next step.
    std::optional<glm::quat> m_MoveRotation;
    // Transform position the simulation last agreed with.
    glm::vec3 m_KnownPosition{0.f};
    // Transform rotation the simulation last agreed with.
    glm::quat m_KnownRotation{1.f, 0.f, 0.f, 0.f};
    // Linear velocity when the current step began (for impact speeds).
    glm::vec3 m_PreStepVelocity{0.f};
    // The object's layer when last synchronised.
    int m_Layer = 0;
    // Kinematic and outside Bullet's world, it rested after the last step and has not moved or been
    // placed since: its Bullet body holds zero velocities and needs no update.
    bool m_RestsOutside = false;
};

} // namespace rk
