/*
 * Keeps a Bullet world in line with the engine's colliders and rigid bodies: poses, shapes and
 * layers flow in before a step or a cast, contacts and hits flow out. Solid colliders carried by a
 * rigid body are merged into that body's shape, while triggers and colliders without a body get a
 * Bullet object of their own. A fixed step syncs, simulates, collects touches and then notifies,
 * in that order. Colliders and bodies are listed by raw pointer, so each must be removed before it
 * is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayCollector.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace rk
{

namespace
{
ContactPoint MakeContact(const btManifoldPoint& point, bool seenFromBody0, Collider* self, Collider* other)
{
    ContactPoint contact;
    // Halfway between the two surfaces, so both sides get the same point: surfaces at x = 1.0 and
    // x = 0.9 give 0.95.
    contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body 1 towards body 0.
    contact.normal = ToGlm(seenFromBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    // Negative while the shapes overlap.
    contact.separation = point.getDistance();
    contact.thisCollider = self;
    contact.otherCollider = other;
    return contact;
}

// Whether a kinematic body is where its last step left it and has no velocity to lose.
bool RestsInPlace(const btRigidBody& body)
{
    // Compared exactly, without a tolerance: the slightest difference in pose or velocity still
    // counts as motion.
    return body.getWorldTransform() == body.getInterpolationWorldTransform() &&
           body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero();
}
} // namespace

PhysicsWorld::PhysicsWorld(World& owner)
    : m_Owner(owner), m_Filter(m_Layers),
      m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_Dynamics(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(),
                                                           m_Solver.get(), m_Configuration.get()))
{
    m_Dynamics->setGravity(ToBullet(m_Gravity));
    // Installed before any object is added, because Bullet asks the filter when a pair forms and
    // not again while the pair lasts.
    m_Dynamics->getPairCache()->setOverlapFilterCallback(&m_Filter);
}

PhysicsWorld::~PhysicsWorld()
{
    // The world destroys every object before its systems; anything still here is let go quietly.
    m_Contacts.Clear();
    // Colliders go before bodies: removing a body first would place each collider it carries again
    // as an object of its own. Every removal shortens the list, which ends the loop.
    while (!m_Colliders.empty())
        RemoveCollider(*m_Colliders.back());
    while (!m_Bodies.empty())
        RemoveRigidbody(*m_Bodies.back());
}

PhysicsWorld& PhysicsWorld::Of(World& world)
{
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>())
        return *existing;
    return world.AddSystem(std::make_unique<PhysicsWorld>(world));
}

// ---- stepping ----

void PhysicsWorld::OnFixedStep(float fixedDt)
{
    Sync(true, fixedDt);
    // No sub-stepping: the world's fixed step is the simulation step, so runs repeat exactly.
    m_Dynamics->stepSimulation(fixedDt, 0, fixedDt);
    // Raised before the notifications go out, so a cast made inside one of them syncs again
    // instead of using the poses from before the step.
    ++m_StepCount;
    CollectTouches();
    m_Contacts.Process();
}

void PhysicsWorld::SyncTransforms()
{
    // No step follows, so requested moves stay pending, no drag is applied and the time step is
    // not used.
    Sync(false, 0.f);
    m_QuerySyncFrame = m_Owner.time().frameCount;
    m_QuerySyncStep = m_StepCount;
}

// An object moved after the first cast of a frame stays unseen by later casts of that frame until
// a step runs or SyncTransforms is called.
void PhysicsWorld::EnsureQuerySync()
{
    // Scripts move objects between steps; casts see those moves once per frame and per step.
    if (m_QuerySyncFrame != m_Owner.time().frameCount || m_QuerySyncStep != m_StepCount)
        SyncTransforms();
}

void PhysicsWorld::Sync(bool stepping, float dt)
{
    if (m_LayersChanged)
        RefreshLayers();
    // Shapes are rebuilt before the bodies are synced, so that each body refreshes the poses of
    // the solids it has now.
    for (Collider* collider : m_Colliders)
        SyncCollider(*collider);
    for (Rigidbody* body : m_Bodies)
        SyncRigidbody(*body, stepping, dt);
    // After the bodies, so triggers carried by a body follow its new pose.
    for (Collider* collider : m_Colliders)
        if (collider->m_Body)
            SyncColliderPose(*collider);
    // A step refreshes the bounding boxes itself; a cast would otherwise search with the boxes of
    // the old poses.
    if (!stepping)
        m_Dynamics->updateAabbs();
}

void PhysicsWorld::SyncCollider(Collider& collider)
{
    const int layer = collider.gameObject()->layer;
    if (collider.NeedsRebuild())
    {
        collider.m_Layer = layer;
        // Taken out while the old shape still exists, since Bullet holds only a raw pointer to it.
        // Place then decides anew between the body's shape and an own object, which covers a
        // collider that became a trigger or stopped being one.
        Unplace(collider);
        collider.BuildShape();
        Place(collider);
    }
    else if (layer != collider.m_Layer)
    {
        // A solid merged into a body has no Bullet object to reinsert; the body's own layer is
        // handled in SyncRigidbody.
        collider.m_Layer = layer;
        if (collider.m_Body)
            Reinsert(*collider.m_Body, collider.m_Attached || collider.m_Moving);
    }
}

// Tells whether reading the pose again can be skipped. With a zero centre and the same object, the
// collider's pose is the body's, so comparing with the body's known pose is enough; a child object
// could move without its body and never qualifies. SyncRigidbody must have run first, as it brings
// the known pose up to date.
bool PhysicsWorld::StaysWithItsBody(const Collider& collider)
{
    const Rigidbody* body = collider.m_Attached;
    return body && collider.m_Built.center == glm::vec3(0.f) && collider.gameObject() == body->gameObject() &&
           collider.m_PlacedPosition == body->m_KnownPosition &&
           collider.m_PlacedRotation == body->m_KnownRotation;
}

void PhysicsWorld::SyncColliderPose(Collider& collider)
{
    // The trigger of an idle enemy: its transform and its Bullet object stay out of the cache.
    if (StaysWithItsBody(collider))
        return;
    glm::vec3 position;
    glm::quat rotation;
    collider.WorldPose(position, rotation);
    // Recorded even when Bullet's pose turns out to be the same, since StaysWithItsBody compares
    // against these values in the next sync.
    collider.m_PlacedPosition = position;
    collider.m_PlacedRotation = rotation;
    const btTransform pose = ToBullet(position, rotation);
    if (pose == collider.m_Body->getWorldTransform())
        return;
    if (!collider.m_Attached && !collider.m_Moving)
    {
        // Bullet never moves static objects; a static collider that moves is driven as kinematic.
        collider.m_Moving = true;
        // Nothing in the sync clears the flag again, so the collider stays kinematic after it
        // comes to rest.
        Reinsert(*collider.m_Body, true);
    }
    // Bullet derives the kinematic velocity from the last step's pose to this one.
    collider.m_Body->setWorldTransform(pose);
}

void PhysicsWorld::SyncRigidbody(Rigidbody& body, bool stepping, float dt)
{
    btRigidBody& bullet = *body.m_Body;
    if (body.gameObject()->layer != body.m_Layer)
    {
        body.m_Layer = body.gameObject()->layer;
        InsertBody(body);
    }
    Transform& transform = *body.transform();
    // Requested moves go through the transform and are then picked up below like any other move.
    // They wait for a step, so a cast made earlier does not use them up.
    if (stepping && body.m_MovePosition)
        transform.SetPosition(*body.m_MovePosition);
    if (stepping && body.m_MoveRotation)
        transform.SetRotation(*body.m_MoveRotation);
    if (stepping)
    {
        body.m_MovePosition.reset();
        body.m_MoveRotation.reset();
    }
    body.RefreshChildPoses();
    if (body.TransformMoved())
    {
        // Only the world transform of a kinematic body is written. Its interpolation transform
        // keeps the last step's pose, and the difference between the two becomes the velocity.
        if (body.m_IsKinematic)
            bullet.setWorldTransform(ToBullet(transform.position(), transform.rotation()));
        else
            body.Teleport();
        body.RememberPose();
        // The resting shortcut must end here, or SyncKinematicMotion would go on reporting zero
        // velocity for a body that moves.
        body.m_RestsOutside = false;
    }
    if (!stepping)
        return;
    if (body.m_IsKinematic)
    {
        SyncKinematicMotion(body, dt);
        return;
    }
    body.ApplyDrag(dt);
    // Read before the step, because the solver replaces it with the velocity after impact, while
    // contact notifications report the one before.
    body.m_PreStepVelocity = ToGlm(bullet.getLinearVelocity());
}

void PhysicsWorld::SyncKinematicMotion(Rigidbody& body, float dt)
{
    // An idle enemy of a crowd: nothing to read from its Bullet body, which keeps zero velocities.
    if (body.m_RestsOutside)
    {
        body.m_PreStepVelocity = glm::vec3(0.f);
        return;
    }
    btRigidBody& bullet = *body.m_Body;
    // The interpolation transform still holds the pose of the last step, while the transform
    // already has the new one. Going from x = 1.0 to 1.1 with dt = 0.02 gives a velocity of 5
    // along x.
    const glm::vec3 from = ToGlm(bullet.getInterpolationWorldTransform().getOrigin());
    body.m_PreStepVelocity = dt > 0.f ? (body.transform()->position() - from) / dt : glm::vec3(0.f);
    // Bullet keeps the velocities and last pose of the kinematic bodies in its world; this one is not.
    if (bullet.getBroadphaseHandle())
        return;
    // Reached on the third step after a move at the earliest: the first saves the new pose with a
    // velocity, the second saves zero velocity, and the third finds nothing left to change.
    if (RestsInPlace(bullet))
        body.m_RestsOutside = true;
    else
        bullet.saveKinematicState(dt);
}

void PhysicsWorld::RefreshLayers()
{
    m_LayersChanged = false;
    // Taking an object out and adding it back drops its pairs and has them filtered again. Merged
    // solids have no object here and follow with their body below.
    for (Collider* collider : m_Colliders)
        if (collider->m_Body)
            Reinsert(*collider->m_Body, collider->m_Attached || collider->m_Moving);
    for (Rigidbody* body : m_Bodies)
        InsertBody(*body);
}

// ---- membership ----

void PhysicsWorld::Reinsert(btRigidBody& body, bool kinematic)
{
    // Bullet looks at the flags when an object is added, so they may only change while it is out
    // of the world.
    Withdraw(body);
    // Only the static and kinematic bits are recomputed; others, such as a trigger's missing
    // contact response, survive.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Kinematic is tested first because carried and moving colliders also have zero inverse mass
    // and would otherwise end up static, which Bullet does not move.
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (body.getInvMass() == 0.f)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    body.setCollisionFlags(flags);
    // All objects share one group and mask. The installed filter callback takes the place of
    // Bullet's group test for pairs, so PairFilter alone decides.
    m_Dynamics->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Kinematic objects must stay awake, or Bullet stops reading their motion.
    if (kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::InsertBody(Rigidbody& body)
{
    // A kinematic body without solid colliders touches nothing: its triggers are Bullet objects of their
    // own. Leaving it out halves the objects of a crowd of trigger-carrying enemies.
    if (body.m_IsKinematic && body.m_Solids.empty())
        Withdraw(*body.m_Body);
    else
        Reinsert(*body.m_Body, body.m_IsKinematic);
}

void PhysicsWorld::Withdraw(btRigidBody& body)
{
    // An object has a broadphase handle only while it is in the world, so withdrawing it twice
    // does no harm.
    if (body.getBroadphaseHandle())
        m_Dynamics->removeRigidBody(&body);
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    collider.m_World = this;
    collider.m_Layer = collider.gameObject()->layer;
    collider.m_Moving = false;
    collider.BuildShape();
    // The shape and the carrying body must both be known before Place, which chooses by them where
    // the collider goes.
    collider.m_Attached = FindRigidbodyFor(collider);
    Place(collider);
    m_Colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    // Needs the attached body and the shape, so both are let go only afterwards.
    Unplace(collider);
    std::erase(m_Colliders, &collider);
    collider.m_World = nullptr;
    collider.m_Attached = nullptr;
    collider.m_Shape.reset();
    // Comes last because it sends exit notifications at once; code that runs in them finds the
    // collider already out of the simulation.
    m_Contacts.Forget(collider);
}

void PhysicsWorld::AddRigidbody(Rigidbody& body)
{
    // Set before the search below, because FindRigidbodyFor skips bodies that do not belong to
    // this world.
    body.m_World = this;
    body.m_Layer = body.gameObject()->layer;
    body.CreateBody();
    m_Bodies.push_back(&body);
    InsertBody(body);
    for (Collider* collider : m_Colliders)
    {
        // Takes over just the colliders whose nearest body is now this one, whether they were
        // static or carried by a body further up. Those below a closer body stay where they are.
        if (collider->m_Attached == &body || FindRigidbodyFor(*collider) != &body)
            continue;
        // Has to run while m_Attached still names the old body, whose solids the collider may have
        // to leave.
        Unplace(*collider);
        collider->m_Attached = &body;
        Place(*collider);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body)
{
    Withdraw(*body.m_Body);
    // From here on FindRigidbodyFor passes over this body, although its component may still sit on
    // the object.
    body.m_World = nullptr;
    std::erase(m_Bodies, &body);
    std::vector<Collider*> carried;
    for (Collider* collider : m_Colliders)
        if (collider->m_Attached == &body)
            carried.push_back(collider);
    // Only triggers have an object of their own here. It must leave Bullet before Place creates a
    // new one, or Bullet would keep a pointer to the freed object. Solids need no such step, as
    // their shared body was withdrawn above.
    for (Collider* collider : carried)
        if (collider->m_Body)
        {
            Withdraw(*collider->m_Body);
            collider->m_Body.reset();
        }
    body.DestroyBody();
    // The colliders stay in the simulation, now static or carried by a body further up.
    for (Collider* collider : carried)
    {
        collider->m_Attached = FindRigidbodyFor(*collider);
        Place(*collider);
    }
}

void PhysicsWorld::RefreshPairsOf(Rigidbody& body)
{
    InsertBody(body);
    // Only carried triggers match, as solids are part of the body's own object. They are kinematic
    // whatever the body is, since they follow its pose.
    for (Collider* collider : m_Colliders)
        if (collider->m_Attached == &body && collider->m_Body)
            Reinsert(*collider->m_Body, true);
}

Rigidbody* PhysicsWorld::FindRigidbodyFor(const Collider& collider) const
{
    // Starts at the collider's own object and climbs, so the nearest body wins: with bodies on
    // both parent and grandparent, the parent's is returned.
    for (const GameObject* object = collider.gameObject(); object; object = object->parent())
        for (Rigidbody* body : object->GetComponents<Rigidbody>())
            if (body->m_World == this)
                return body;
    return nullptr;
}

void PhysicsWorld::Place(Collider& collider)
{
    Rigidbody* body = collider.m_Attached;
    if (body && !collider.m_Built.trigger)
    {
        body->m_Solids.push_back(&collider);
        body->RebuildShape();
        return;
    }
    CreateStandalone(collider);
}

void PhysicsWorld::Unplace(Collider& collider)
{
    // Goes by what exists and not by the trigger setting: a collider with a Bullet object stands
    // alone, and one without can only be among its body's solids.
    if (collider.m_Body)
    {
        Withdraw(*collider.m_Body);
        collider.m_Body.reset();
        return;
    }
    if (Rigidbody* body = collider.m_Attached)
    {
        std::erase(body->m_Solids, &collider);
        body->RebuildShape();
    }
}

void PhysicsWorld::CreateStandalone(Collider& collider)
{
    glm::vec3 position;
    glm::quat rotation;
    collider.WorldPose(position, rotation);
    collider.m_PlacedPosition = position;
    collider.m_PlacedRotation = rotation;
    // Zero mass and no motion state: forces never move this object, only the poses written by
    // SyncColliderPose.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, collider.m_Shape.get());
    info.m_startWorldTransform = ToBullet(position, rotation);
    collider.m_Body = std::make_unique<btRigidBody>(info);
    // Tagged before it is inserted, because adding it can form pairs at once and PairFilter reads
    // the tag to judge them.
    BodyLink::Tag(*collider.m_Body, collider);
    if (collider.m_Built.trigger)
        collider.m_Body->setCollisionFlags(collider.m_Body->getCollisionFlags() |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    Reinsert(*collider.m_Body, collider.m_Attached || collider.m_Moving);
}

// ---- settings ----

void PhysicsWorld::SetGravity(const glm::vec3& value)
{
    m_Gravity = value;
    m_Dynamics->setGravity(ToBullet(value));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    // Skips the costly refresh, which reinserts every object, when the setting stays the same.
    if (m_Layers.Ignores(a, b) == ignore)
        return;
    m_Layers.SetIgnore(a, b, ignore);
    // Existing pairs were accepted under the old matrix; the next step re-filters every object.
    m_LayersChanged = true;
}

int PhysicsWorld::objectCount() const
{
    // Counts Bullet objects, not components: merged solids count as one with their body, and a
    // body left out by InsertBody does not count.
    return m_Dynamics->getNumCollisionObjects();
}

// ---- contacts ----

void PhysicsWorld::CollectTouches()
{
    // A manifold can exist without contact points while only the bounding boxes overlap; such a
    // one adds nothing. The order does not matter, as the tracker sorts by key.
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
        CollectTouchesOf(*m_Dispatcher->getManifoldByIndexInternal(i));
}

void PhysicsWorld::CollectTouchesOf(const btPersistentManifold& manifold)
{
    const btCollisionObject& body0 = *manifold.getBody0();
    const btCollisionObject& body1 = *manifold.getBody1();
    // Objects that stand for one collider each give every point of the manifold the same pair.
    Collider* sole0 = BodyLink::SoleColliderOf(body0);
    Collider* sole1 = BodyLink::SoleColliderOf(body1);
    const Collider* lastFirst = nullptr;
    const Collider* lastSecond = nullptr;
    for (int p = 0; p < manifold.getNumContacts(); ++p)
    {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        Collider* first = sole0 ? sole0 : BodyLink::ColliderOf(body0, point.m_index0);
        Collider* second = sole1 ? sole1 : BodyLink::ColliderOf(body1, point.m_index1);
        if (!first || !second || first == second)
            continue;
        // Looks back at the previous accepted point only, so a pair that returns after another one
        // is added again.
        const bool repeated = first == lastFirst && second == lastSecond;
        lastFirst = first;
        lastSecond = second;
        // The tracker expects the smaller id first. If body 0's collider has id 9 and body 1's has
        // id 4, a is the one on body 1, and MakeContact flips the normal to match.
        const bool firstIsA = first->InstanceId() < second->InstanceId();
        Collider& a = firstIsA ? *first : *second;
        Collider& b = firstIsA ? *second : *first;
        // A trigger's touch carries no points: the first point of a pair says all the others would.
        if (first->isTrigger || second->isTrigger)
        {
            if (!repeated)
                m_Contacts.AddTouch(a, b);
            // With one collider on each side, the remaining points could only repeat this pair.
            // Otherwise the loop goes on, since a merged body may touch with other colliders too.
            if (sole0 && sole1)
                return;
            continue;
        }
        m_Contacts.AddPoint(a, b, MakeContact(point, firstIsA, &a, &b), VelocityBeforeStep(a),
                            VelocityBeforeStep(b));
    }
}

glm::vec3 PhysicsWorld::VelocityBeforeStep(const Collider& collider)
{
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->m_PreStepVelocity : glm::vec3(0.f);
}

// ---- casts ----

RaycastHit PhysicsWorld::MakeHit(Collider& collider, const glm::vec3& point, const glm::vec3& normal,
                                 float distance) const
{
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    // A hit on a child collider reports the transform of the body that carries it; the collider's
    // own is used only without a body.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider.transform();
    return hit;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask)
{
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, false);
    if (hits.empty())
        return false;
    // The hits are sorted, so the first is the nearest. On a miss the caller's `hit` is left
    // untouched.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask)
{
    return CastRay(origin, direction, maxDistance, layerMask, true);
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance, int layerMask, bool everyHit)
{
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is turned away too, along with zero and
    // negative ones.
    if (length <= 1e-8f || !(maxDistance > 0.f))
        return {};
    EnsureQuerySync();
    // Capped so that even an infinite distance gives a finite end point for the ray.
    const float reach = std::min(maxDistance, kMaxCastDistance);
    // The length of `direction` does not stretch the ray: (0, 0, 5) with a distance of 10 reaches
    // 10 units, and a hit at fraction 0.25 lies 2.5 units away.
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    RayCollector collector(layerMask, everyHit);
    m_Dynamics->rayTest(from, to, collector);
    std::vector<CastHit>& found = collector.hits();
    // Stable, so hits at the same distance keep the order in which they were collected.
    std::stable_sort(found.begin(), found.end(),
                     [](const CastHit& a, const CastHit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const CastHit& cast : found)
        hits.push_back(MakeHit(*cast.collider, origin + unit * (reach * cast.fraction), cast.normal,
                               reach * cast.fraction));
    return hits;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, int layerMask)
{
    const float length = glm::length(direction);
    if (length <= 1e-8f || !(maxDistance > 0.f) || !(radius > 0.f))
        return false;
    EnsureQuerySync();
    const float reach = std::min(maxDistance, kMaxCastDistance);
    const glm::vec3 unit = direction / length;
    const btSphereShape sphere(radius);
    const btQuaternion still = btQuaternion::getIdentity();
    SweepCollector collector(layerMask);
    m_Dynamics->convexSweepTest(&sphere, btTransform(still, ToBullet(origin)),
                                btTransform(still, ToBullet(origin + unit * reach)), collector);
    const CastHit* nearest = collector.nearest();
    if (!nearest)
        return false;
    // The distance is how far the sphere's centre travelled, not how far away the point is: a
    // sphere of radius 0.5 sent straight at a wall 3 units away reports about 2.5.
    hit = MakeHit(*nearest->collider, nearest->point, nearest->normal, reach * nearest->fraction);
    return true;
}

} // namespace rk
