#pragma once
// Base of the shapes that take part in collisions, triggers and ray casts.
// Field changes (trigger flag, centre, shape sizes, object scale or layer) take effect at the next step.
// The carrying body is chosen when the collider or a body is enabled; re-parenting alone does not change it.
// Solid colliders carried by a body collide on the body object's layer; casts test each collider's own layer.

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class btCollisionShape;
class btRigidBody;

namespace rk
{

class PhysicsWorld;
class Rigidbody;
template <class T>
class Fields;

// A collision shape on a game object; static unless a Rigidbody on it or an ancestor carries it.
class Collider : public Component
{
public:
    // A collider not yet in any physics world.
    Collider();
    // Leaves the physics world it is in.
    ~Collider() override;

    // Reports overlaps as trigger notifications and never pushes or is pushed.
    bool isTrigger = false;
    // Offset of the shape in the object's local space (scaled with the object).
    glm::vec3 center{0.f};

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return m_Attached; }
    // Whether the collider currently takes part in the simulation.
    bool isSimulated() const { return m_World != nullptr; }
    // World-space box around the shape as last synchronised.
    Bounds bounds() const;

    // Adds the fields every collider shares to the field table of a concrete collider type.
    template <class T>
    static void DescribeColliderFields(Fields<T>& fields)
    {
        fields("isTrigger", &Collider::isTrigger)("center", &Collider::center);
    }

    // Joins the physics world.
    void OnEnable() override;
    // Leaves the physics world; partners touching it receive exit notifications.
    void OnDisable() override;

protected:
    // Builds the collision shape for the object's world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // The shape's own fields packed in a vector; a change rebuilds the shape.
    virtual glm::vec4 ShapeKey() const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class BodyLink;

    // What the current Bullet shape was built from.
    struct BuiltState
    {
        // ShapeKey() at build time.
        glm::vec4 key{0.f};
        // Object world scale at build time.
        glm::vec3 scale{1.f};
        // Centre at build time.
        glm::vec3 center{0.f};
        // Trigger flag at build time.
        bool trigger = false;
    };

    // Rebuilds the shape from the current fields.
    void BuildShape();
    // Whether the fields or the object scale differ from the built shape.
    bool NeedsRebuild() const;
    // World pose of the shape: the object pose moved by the scaled centre.
    void WorldPose(glm::vec3& position, glm::quat& rotation) const;

    // The physics system while simulated, else null.
    PhysicsWorld* m_World = nullptr;
    // The body carrying this collider, or null.
    Rigidbody* m_Attached = nullptr;
    // The Bullet shape, sized for the object scale.
    std::unique_ptr<btCollisionShape> m_Shape;
    // Own Bullet object when not part of a rigid body's compound (static or trigger).
    std::unique_ptr<btRigidBody> m_Body;
    // What m_Shape was built from.
    BuiltState m_Built;
    // Where its own Bullet object was last placed (the shape's world position and rotation).
    glm::vec3 m_PlacedPosition{0.f};
    // The rotation that goes with m_PlacedPosition.
    glm::quat m_PlacedRotation{1.f, 0.f, 0.f, 0.f};
    // The object's layer when last synchronised.
    int m_Layer = 0;
    // A static collider that has moved is simulated as kinematic from then on.
    bool m_Moving = false;
};

} // namespace rk
