/*
 * Keeps a Bullet body in step with a component's settings, its solid colliders and its object's
 * transform. The component is also the body's motion state, so Bullet reads poses from the
 * transform and writes simulated ones back through it. Settings live in fields and reach Bullet
 * once a body exists, while forces given without a body are dropped. CreateBody has to run before
 * RebuildShape, Teleport and ApplyDrag, which use m_Body unchecked. The remembered pose tells a
 * move made by code from one the simulation wrote.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyConstraintNames.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace rk
{

namespace
{
// Bullet treats a mass of zero as immovable, so a free body needs a floor above it.
constexpr float kMinMass = 1e-3f;

btVector3 AxisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z)
{
    // Bullet multiplies motion by these factors per axis: freezing only y gives (1, 0, 1).
    return {HasConstraint(set, x) ? 0.f : 1.f, HasConstraint(set, y) ? 0.f : 1.f,
            HasConstraint(set, z) ? 0.f : 1.f};
}
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // Covers a component destroyed while still simulated, so the world keeps no pointer to it.
    if (m_World)
        m_World->RemoveRigidbody(*this);
}

void Rigidbody::DescribeFields(Fields<Rigidbody>& fields)
{
    fields("mass", &Rigidbody::m_Mass)("drag", &Rigidbody::m_Drag)("angularDrag", &Rigidbody::m_AngularDrag)(
        "useGravity", &Rigidbody::m_UseGravity)("isKinematic", &Rigidbody::m_IsKinematic)(
        "constraints", &Rigidbody::m_Constraints);
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::Of(World::Current()).AddRigidbody(*this);
}

void Rigidbody::OnDisable()
{
    if (m_World)
        m_World->RemoveRigidbody(*this);
}

// ---- Bullet body ----

void Rigidbody::CreateBody()
{
    // Fields read from a file bypass the setters' clamps.
    m_Mass = std::max(m_Mass, kMinMass);
    m_Drag = std::max(m_Drag, 0.f);
    m_AngularDrag = std::max(m_AngularDrag, 0.f);
    m_Compound = std::make_unique<btCompoundShape>();
    m_Empty = std::make_unique<btEmptyShape>();
    // Passing this as the motion state makes Bullet read getWorldTransform during construction, so
    // the body starts at the transform's pose. The empty shape serves until RebuildShape picks
    // one.
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, this, m_Empty.get());
    m_Body = std::make_unique<btRigidBody>(info);
    BodyLink::Tag(*m_Body, *this);
    m_RestsOutside = false;
    ApplySettings();
    // Velocities set before the body existed take effect here.
    if (!m_IsKinematic)
    {
        m_Body->setLinearVelocity(ToBullet(m_Velocity));
        m_Body->setAngularVelocity(ToBullet(m_AngularVelocity));
    }
    RememberPose();
}

void Rigidbody::DestroyBody()
{
    // A re-enabled body (a pooled object, say) starts at rest.
    m_Velocity = glm::vec3(0.f);
    m_AngularVelocity = glm::vec3(0.f);
    m_Solids.clear();
    // The body goes before the shapes because it points at one of them.
    m_Body.reset();
    m_Compound.reset();
    m_Empty.reset();
}

void Rigidbody::RebuildShape()
{
    // The body leaves Bullet's world first, since its contacts and broad-phase box belong to the
    // old shape.
    if (m_World)
        m_World->Withdraw(*m_Body);
    while (m_Compound->getNumChildShapes() > 0)
        m_Compound->removeChildShapeByIndex(m_Compound->getNumChildShapes() - 1);
    // Children are added in m_Solids order, so child i is m_Solids[i]; RefreshChildPoses relies on
    // this.
    for (const Collider* collider : m_Solids)
        m_Compound->addChildShape(LocalPoseOf(*collider), collider->m_Shape.get());
    m_Body->setCollisionShape(SimulatedShape());
    m_RestsOutside = false;
    // Has to follow the loop above, because the inertia is computed from the compound's children.
    ApplySettings();
    if (m_World)
        m_World->InsertBody(*this);
}

btCollisionShape* Rigidbody::SimulatedShape() const
{
    if (m_Solids.empty())
        return m_Empty.get();
    // A lone collider centred on the body's own object sits at the body's origin: Bullet needs no compound
    // around it (the compound still holds its pose for the inertia).
    const Collider& only = *m_Solids.front();
    if (m_Solids.size() == 1 && only.gameObject() == gameObject() && only.m_Built.center == glm::vec3(0.f))
        return only.m_Shape.get();
    return m_Compound.get();
}

btTransform Rigidbody::LocalPoseOf(const Collider& collider) const
{
    glm::vec3 position;
    glm::quat rotation;
    collider.WorldPose(position, rotation);
    const glm::quat inverse = glm::inverse(transform()->rotation());
    // Undoes the body's translation and rotation: with an unrotated body at (10, 0, 0), a collider
    // at (12, 0, 0) gets the offset (2, 0, 0).
    return ToBullet(inverse * (position - transform()->position()), inverse * rotation);
}

void Rigidbody::RefreshChildPoses()
{
    for (std::size_t i = 0; i < m_Solids.size(); ++i)
    {
        // A collider on the body's own object moves with it, so its local pose stays as
        // RebuildShape set it.
        if (m_Solids[i]->gameObject() == gameObject())
            continue;
        const btTransform pose = LocalPoseOf(*m_Solids[i]);
        const int index = static_cast<int>(i);
        if (!(pose == m_Compound->getChildTransform(index)))
            m_Compound->updateChildTransform(index, pose, i + 1 == m_Solids.size());
    }
}

btVector3 Rigidbody::ComputeInertia() const
{
    // A body without solids turns like a solid cube of side 1, whose inertia is m(1 + 1)/12 = m/6
    // about each axis. Zero inertia would make Bullet refuse to turn it.
    if (m_Solids.empty())
        return btVector3(1.f, 1.f, 1.f) * (m_Mass / 6.f);
    // Mass is shared evenly between the children; each adds its own inertia plus its offset's.
    const float share = m_Mass / static_cast<float>(m_Solids.size());
    btVector3 total(0.f, 0.f, 0.f);
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
    {
        btVector3 own(0.f, 0.f, 0.f);
        m_Compound->getChildShape(i)->calculateLocalInertia(share, own);
        const btVector3 d = m_Compound->getChildTransform(i).getOrigin();
        const float d2 = d.length2();
        // Parallel axis theorem about the body's origin, which is its centre of mass in Bullet. A
        // share of 3 at offset (2, 0, 0) adds (0, 12, 12).
        total += own + btVector3(d2 - d.x() * d.x(), d2 - d.y() * d.y(), d2 - d.z() * d.z()) * share;
    }
    return total;
}

void Rigidbody::ApplySettings()
{
    if (!m_Body)
        return;
    // Zero mass gives Bullet a zero inverse mass, so no impulse can push a kinematic body.
    if (m_IsKinematic)
        m_Body->setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    else
        m_Body->setMassProps(m_Mass, ComputeInertia());
    // setMassProps changes only the local inertia; the world tensor, which AddTorque reads, is
    // derived from it here.
    m_Body->updateInertiaTensor();
    m_Body->setLinearFactor(AxisFactors(m_Constraints, RigidbodyConstraints::FreezePositionX,
                                        RigidbodyConstraints::FreezePositionY,
                                        RigidbodyConstraints::FreezePositionZ));
    m_Body->setAngularFactor(AxisFactors(m_Constraints, RigidbodyConstraints::FreezeRotationX,
                                         RigidbodyConstraints::FreezeRotationY,
                                         RigidbodyConstraints::FreezeRotationZ));
    // The flag keeps Bullet from overwriting the body's own gravity when it is re-added.
    const bool pulled = m_UseGravity && !m_IsKinematic;
    const int flags = m_Body->getFlags();
    m_Body->setFlags(pulled ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    const glm::vec3 gravity = m_World ? m_World->gravity() : glm::vec3(0.f, -9.81f, 0.f);
    // Bullet turns this acceleration into a force using the current mass, so the call has to come
    // after setMassProps.
    m_Body->setGravity(pulled ? ToBullet(gravity) : btVector3(0.f, 0.f, 0.f));
    // A free body must be able to fall asleep. The state is forced because setActivationState
    // refuses to leave DISABLE_DEACTIVATION.
    if (!m_IsKinematic && m_Body->getActivationState() == DISABLE_DEACTIVATION)
        m_Body->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::Activate()
{
    // Passing true wakes kinematic bodies too, which Bullet otherwise skips.
    if (m_Body)
        m_Body->activate(true);
}

void Rigidbody::Teleport()
{
    const btTransform pose = ToBullet(transform()->position(), transform()->rotation());
    m_Body->setWorldTransform(pose);
    // Bullet measures a kinematic body's velocity from this transform, so an old value here would
    // turn the jump into speed.
    m_Body->setInterpolationWorldTransform(pose);
    m_RestsOutside = false;
    Activate();
}

void Rigidbody::ApplyDrag(float dt)
{
    if (!m_Body->isActive())
        return;
    // Drag 0.5 over 0.02 s keeps 0.99 of the velocity. Drag 60 would give -0.2, which the clamp
    // turns into a full stop instead of a reversal.
    if (m_Drag > 0.f)
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() * std::max(0.f, 1.f - m_Drag * dt));
    if (m_AngularDrag > 0.f)
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() * std::max(0.f, 1.f - m_AngularDrag * dt));
}

void Rigidbody::RememberPose()
{
    m_KnownPosition = transform()->position();
    m_KnownRotation = transform()->rotation();
}

bool Rigidbody::TransformMoved() const
{
    // Exact comparison works because the known pose was copied from these same getters.
    return transform()->position() != m_KnownPosition || transform()->rotation() != m_KnownRotation;
}

void Rigidbody::getWorldTransform(btTransform& pose) const
{
    pose = ToBullet(transform()->position(), transform()->rotation());
}

void Rigidbody::setWorldTransform(const btTransform& pose)
{
    transform()->SetPosition(ToGlm(pose.getOrigin()));
    transform()->SetRotation(ToGlm(pose.getRotation()));
    // Remembers what the transform now returns rather than the pose given, so rounding on the way
    // in does not look like a move by code.
    RememberPose();
}

// ---- settings ----

void Rigidbody::SetMass(float value)
{
    m_Mass = std::max(value, kMinMass);
    ApplySettings();
}

void Rigidbody::SetDrag(float value)
{
    // Nothing is sent to Bullet, because ApplyDrag reads the field each time it runs.
    m_Drag = std::max(value, 0.f);
}

void Rigidbody::SetAngularDrag(float value)
{
    m_AngularDrag = std::max(value, 0.f);
}

void Rigidbody::SetUseGravity(bool value)
{
    m_UseGravity = value;
    ApplySettings();
    // A sleeping body would otherwise hang in place after its gravity is switched on.
    Activate();
}

void Rigidbody::SetIsKinematic(bool value)
{
    // Setting the same value again keeps the velocities and pending moves.
    if (m_IsKinematic == value)
        return;
    m_IsKinematic = value;
    m_Velocity = glm::vec3(0.f);
    m_AngularVelocity = glm::vec3(0.f);
    // A move requested in the old mode must not be carried out in the new one.
    m_MovePosition.reset();
    m_MoveRotation.reset();
    if (!m_Body)
        return;
    m_Body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    m_Body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    ApplySettings();
    m_World->RefreshPairsOf(*this);
    // Drops any difference between Bullet's pose and the transform, which becomes the agreed pose.
    Teleport();
    RememberPose();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value)
{
    m_Constraints = value;
    ApplySettings();
}

// ---- motion ----

glm::vec3 Rigidbody::velocity() const
{
    // Steps change only Bullet's velocity, so the field may be out of date while a body exists.
    return m_Body ? ToGlm(m_Body->getLinearVelocity()) : m_Velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value)
{
    m_Velocity = value;
    if (!m_Body || m_IsKinematic)
        return;
    // Bullet does not apply the factor to a velocity set directly. With y frozen, (3, 4, 0)
    // becomes (3, 0, 0).
    m_Body->setLinearVelocity(ToBullet(value) * m_Body->getLinearFactor());
    Activate();
}

glm::vec3 Rigidbody::angularVelocity() const
{
    return m_Body ? ToGlm(m_Body->getAngularVelocity()) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value)
{
    m_AngularVelocity = value;
    if (!m_Body || m_IsKinematic)
        return;
    m_Body->setAngularVelocity(ToBullet(value) * m_Body->getAngularFactor());
    Activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (!m_Body || m_IsKinematic)
        return;
    Activate();
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    case ForceMode::Force:
        m_Body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division: at mass 2, an acceleration of 5
        // becomes a force of 10.
        m_Body->applyCentralForce(f * m_Mass);
        break;
    case ForceMode::Impulse:
        m_Body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode)
{
    if (!m_Body || m_IsKinematic)
        return;
    Activate();
    // Bullet expects the point relative to the centre of mass, in world axes.
    const btVector3 offset = ToBullet(position) - m_Body->getCenterOfMassPosition();
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Scaling by mass makes the linear effect independent of it; the turning still depends on the
    // inertia.
    const btVector3 f = ToBullet(force) * (massFree ? m_Mass : 1.f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Body->applyForce(f, offset);
    else
        m_Body->applyImpulse(f, offset);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    if (!m_Body || m_IsKinematic)
        return;
    Activate();
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
    case ForceMode::Force:
        m_Body->applyTorque(t);
        break;
    case ForceMode::Acceleration:
    {
        // Torque that gives this angular acceleration: the world inertia times it.
        const btMatrix3x3& inverseInertia = m_Body->getInvInertiaTensorWorld();
        // A tensor with no inverse, as when some axis cannot turn, has no matching torque, so the
        // call does nothing.
        if (inverseInertia.determinant() != 0.f)
            m_Body->applyTorque(inverseInertia.inverse() * t);
        break;
    }
    case ForceMode::Impulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (!m_Body || m_IsKinematic)
        return;
    const glm::vec3 centre = ToGlm(m_Body->getCenterOfMassPosition());
    const float distance = glm::length(centre - position);
    // A radius of zero or less means unlimited reach at full strength.
    if (radius > 0.f && distance > radius)
        return;
    // At distance 4 with radius 10, 0.6 of the force remains.
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    // Only the direction uses the lowered point; the falloff uses the real one. From 3 units to
    // the side, a modifier of 4 gives (3, 4, 0), so the push is along (0.6, 0.8, 0).
    const glm::vec3 away = centre - (position - glm::vec3(0.f, upwardsModifier, 0.f));
    const float length = glm::length(away);
    // A body right on the push point has no direction away from it and goes straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.f, 1.f, 0.f);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position)
{
    // Only recorded here; a second call before the next step replaces the first.
    m_MovePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation)
{
    // Accepts a quaternion of any length; glm turns a zero one into the identity.
    m_MoveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep()
{
    if (!m_Body || m_IsKinematic)
        return;
    // Without this the body would resume its old motion on waking.
    m_Body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    m_Body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    Activate();
}

bool Rigidbody::IsSleeping() const
{
    // A body that is merely about to sleep, in Bullet's WANTS_DEACTIVATION state, still counts as
    // awake.
    return m_Body && m_Body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace rk
