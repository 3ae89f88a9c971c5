/*
 * Keeps each object's pose relative to its parent and derives world values from it on demand.
 * Setters change the local fields and call MarkWorldDirty, which passes the stale mark down the
 * children; localToWorldMatrix later rebuilds the cached matrix from the parent's. World setters
 * convert their value into the parent's frame and go through the local setters, so they mark the
 * cache stale as well. Changes of parent go through World, which links the transforms as it moves
 * the objects.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace rk
{

namespace
{
float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the full turn
    // added to become 270.
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f)
        wrapped += 360.f;
    // Snap values that round to a full turn, so 359.99999 reads as 0.
    return wrapped >= 359.9999f ? 0.f : wrapped;
}

std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& object)
{
    return object.parent()
               ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(object.parent()->children())
               : const_cast<std::vector<std::unique_ptr<GameObject>>&>(object.scene()->roots());
}
} // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so Z, X, Y is written in reverse; QuatToEuler relies on
    // this same order to read the angles back.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // With the order Y * X * Z this matrix element equals -sin(x). Rounding can carry it just past
    // 1, where asin would return NaN, hence the clamp.
    const float sinX = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Near x = 90 or -90 degrees the Y and Z turns share one axis and only their combination
        // can be told. Z is set to 0 and the whole turn is given to Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

void Transform::SetLocalPosition(const glm::vec3& value)
{
    m_LocalPosition = value;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& value)
{
    // Keeps the stored rotation a unit quaternion, so rounding does not build up over repeated
    // Rotate calls.
    m_LocalRotation = glm::normalize(value);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& value)
{
    m_LocalScale = value;
    MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const
{
    return QuatToEuler(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::LocalMatrix() const
{
    // Translation times rotation times scale, so a point is scaled first and moved last: with
    // scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.f), m_LocalPosition);
    matrix *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(matrix, m_LocalScale);
}

glm::mat4 Transform::localToWorldMatrix() const
{
    // Cached: renderers and physics ask for every object's matrix every frame.
    if (m_WorldDirty)
    {
        const Transform* up = parent();
        // The parent's matrix is brought up to date first, so a fresh node has fresh ancestors.
        // MarkWorldDirty depends on that when it stops at a stale node.
        m_WorldMatrix = up ? up->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        m_WorldDirty = false;
    }
    return m_WorldMatrix;
}

void Transform::MarkWorldDirty()
{
    // A stale node's descendants are all stale already, so the walk stops there.
    if (m_WorldDirty)
        return;
    m_WorldDirty = true;
    for (Transform* child : m_Children)
        child->MarkWorldDirty();
}

void Transform::JoinParent(Transform* parent)
{
    m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(this);
}

void Transform::LeaveParent()
{
    if (m_Parent)
        std::erase(m_Parent->m_Children, this);
    m_Parent = nullptr;
}

glm::mat4 Transform::worldToLocalMatrix() const
{
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const
{
    const Transform* up = parent();
    return up ? up->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const glm::vec3& value)
{
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(value) : value);
}

glm::quat Transform::rotation() const
{
    const Transform* up = parent();
    return up ? up->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& value)
{
    const Transform* up = parent();
    // Solves parent * local = value for local; the inverse has to stand on the left because
    // quaternion products do not commute.
    SetLocalRotation(up ? glm::inverse(up->rotation()) * value : value);
}

glm::vec3 Transform::eulerAngles() const
{
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const
{
    const Transform* up = parent();
    return up ? up->lossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::forward() const
{
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::right() const
{
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::up() const
{
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction)
{
    LookAt(position() + direction);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const
{
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const
{
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const glm::vec3& offset, Space space)
{
    // Both cases work in world units: TransformDirection turns the offset but does not scale it,
    // so a scaled object moves just as far.
    if (space == Space::World)
        SetPosition(position() + offset);
    else
        SetPosition(position() + TransformDirection(offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space)
{
    // Multiplying the delta on the right turns about the object's own axes, on the left about the
    // world's.
    const glm::quat delta = EulerToQuat(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp)
{
    const glm::vec3 offset = target - position();
    if (glm::dot(offset, offset) < 1e-12f)
        return;
    const glm::vec3 f = glm::normalize(offset);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(glm::vec3(0, 0, 1), f); // looking straight along the up axis
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are where the local X, Y and Z axes end up. For f = (0, 0, 1) and up (0, 1, 0),
    // r is (1, 0, 0) and u is (0, 1, 0), which is no rotation.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // Hanging a transform below itself or a descendant would close a loop, and the walks up the
    // parents would not end.
    if (newParent == parent() || (newParent && newParent->IsChildOf(this)))
        return;
    // The world pose has to be read before Reparent, since afterwards it is derived from the new
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    World::Current().Reparent(*gameObject(), newParent ? newParent->gameObject() : nullptr,
                              gameObject()->scene());
    if (!worldPositionStays)
        return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // The new local scale is the old world scale divided per axis: world 6 under a parent of 2
    // becomes 3. A parent axis of 0 gives 0 instead of a division by zero.
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
    SetLocalScale(glm::vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : 0.f,
                            parentScale.y != 0.f ? worldScale.y / parentScale.y : 0.f,
                            parentScale.z != 0.f ? worldScale.z / parentScale.z : 0.f));
}

Transform* Transform::root() const
{
    GameObject* top = gameObject();
    while (top->parent())
        top = top->parent();
    return top->transform();
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const
{
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view childName) const
{
    for (const auto& child : gameObject()->children())
        if (child->name == childName && !child->IsDestroyRequested())
            return child->transform();
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = Siblings(*gameObject());
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == gameObject())
            return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings(*gameObject());
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to)
        return;
    // The target index counts after the removal. Moving A to 2 in [A, B, C] leaves [B, C] and then
    // [B, C, A].
    auto moving = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(moving));
    World::Current().NoteHierarchyChange();
}

bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t; t = t->parent())
        if (t == other)
            return true;
    return false;
}

} // namespace rk
