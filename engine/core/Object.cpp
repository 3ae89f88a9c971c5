/*
 * Gives each object its liveness handle and id, and forwards destruction requests to the current
 * World, dropping them when none exists.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

#include <atomic>

namespace rk
{

namespace
{
std::atomic<std::uint64_t> g_NextInstanceId{1};
}

Object::Object() : m_Handle(std::make_shared<ObjectHandle>()), m_InstanceId(g_NextInstanceId++) {}

Object::~Object()
{
    // Repeating this after the world has done it is harmless.
    MarkDead();
}

void Object::Destroy(Object* object)
{
    if (object && World::HasCurrent())
        World::Current().Destroy(object);
}

void Object::DestroyImmediate(Object* object)
{
    if (object && World::HasCurrent())
        World::Current().DestroyImmediate(object);
}

} // namespace rk
