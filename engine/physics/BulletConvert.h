#pragma once
// Conversions between the engine's glm values and Bullet's math types.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rk
{

// A glm vector as a Bullet vector.
inline btVector3 ToBullet(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

// A glm rotation as a Bullet quaternion.
inline btQuaternion ToBullet(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}

// A position and rotation as a Bullet rigid transform.
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// A Bullet vector as a glm vector.
inline glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

// A Bullet quaternion as a glm rotation.
inline glm::quat ToGlm(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

} // namespace rk
