#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// Axes: +X right, +Y up, +Z forward (left-handed, as the scene data is authored); angles in degrees.

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace rk
{

// Which axes a rotation or translation is expressed in.
enum class Space
{
    World,
    Self
};

// The transform component every game object carries.
class Transform final : public Component
{
public:
    // Position relative to the parent.
    glm::vec3 localPosition() const { return m_LocalPosition; }
    // Sets the position relative to the parent.
    void SetLocalPosition(const glm::vec3& value);
    // Rotation relative to the parent.
    glm::quat localRotation() const { return m_LocalRotation; }
    // Sets the rotation relative to the parent.
    void SetLocalRotation(const glm::quat& value);
    // Scale relative to the parent.
    glm::vec3 localScale() const { return m_LocalScale; }
    // Sets the scale relative to the parent.
    void SetLocalScale(const glm::vec3& value);
    // Local rotation as Euler angles in degrees (applied Z, then X, then Y).
    glm::vec3 localEulerAngles() const;
    // Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World-space position.
    glm::vec3 position() const;
    // Moves the object to a world-space position.
    void SetPosition(const glm::vec3& value);
    // World-space rotation.
    glm::quat rotation() const;
    // Sets the world-space rotation.
    void SetRotation(const glm::quat& value);
    // World rotation as Euler angles in degrees.
    glm::vec3 eulerAngles() const;
    // Sets the world rotation from Euler angles in degrees.
    void SetEulerAngles(const glm::vec3& degrees);
    // Scale of the object in the world (product of the chain, ignoring skew).
    glm::vec3 lossyScale() const;

    // World-space forward (+Z) axis.
    glm::vec3 forward() const;
    // Turns the object so that its forward axis points along `direction`.
    void SetForward(const glm::vec3& direction);
    // World-space right (+X) axis.
    glm::vec3 right() const;
    // World-space up (+Y) axis.
    glm::vec3 up() const;

    // Matrix from local space to world space.
    glm::mat4 localToWorldMatrix() const;
    // Matrix from world space to local space.
    glm::mat4 worldToLocalMatrix() const;
    // A local point in world space.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    // A world point in local space.
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // A local direction in world space (rotation only).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    // A world direction in local space (rotation only).
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    // Moves by `offset`, in world axes or in the object's own axes.
    void Translate(const glm::vec3& offset, Space space = Space::Self);
    // Rotates by Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    // Turns the forward axis towards a world point, keeping `worldUp` up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // The parent transform, or null.
    Transform* parent() const { return m_Parent; }
    // Re-parents the object; with `worldPositionStays` its world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The topmost ancestor (itself for a root).
    Transform* root() const;
    // Number of direct children.
    int childCount() const;
    // The direct child at `index`.
    Transform* GetChild(int index) const;
    // The first direct child named `name`, or null.
    Transform* Find(std::string_view name) const;
    // Position among the parent's children (or among the scene roots).
    int GetSiblingIndex() const;
    // Moves the object to `index` among its siblings.
    void SetSiblingIndex(int index);
    // Whether this transform is `other` or one of its descendants.
    bool IsChildOf(const Transform* other) const;

    // Builds a rotation from Euler angles in degrees (Z, then X, then Y).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    // Euler angles in degrees (each in [0, 360)) of a rotation.
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

    // Marks the cached world matrices of this transform and its descendants stale (after a move or
    // re-parenting).
    void MarkWorldDirty();

private:
    friend class World;

    // Position, rotation and scale relative to the parent as one matrix.
    glm::mat4 LocalMatrix() const;
    // Joins `parent`'s children (none for a root); the world calls it as the object joins the tree.
    void JoinParent(Transform* parent);
    // Leaves the parent's children; the world calls it as the object leaves its parent.
    void LeaveParent();

    // Position relative to the parent.
    glm::vec3 m_LocalPosition{0.f};
    // Rotation relative to the parent.
    glm::quat m_LocalRotation{1.f, 0.f, 0.f, 0.f};
    // Scale relative to the parent.
    glm::vec3 m_LocalScale{1.f};
    // Local-to-world matrix as last computed; valid while m_WorldDirty is false.
    mutable glm::mat4 m_WorldMatrix{1.f};
    // Whether this transform or an ancestor changed since m_WorldMatrix was computed.
    mutable bool m_WorldDirty = true;
    // The parent's transform and the children's, kept beside the objects' own links: world matrices and
    // dirty marks run every frame over every animated bone, and a hop through each object costs a cache
    // miss per bone in a big crowd.
    Transform* m_Parent = nullptr;
    // The children's transforms, in no particular order.
    std::vector<Transform*> m_Children;
};

} // namespace rk
