/*
 * Builds the simple objects the physics tests share and advances their world by frames or by
 * physics steps.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"

namespace rk::test
{

void PhysicsFixture::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        world.RunFrame(kFrame);
}

// A frame of 1/60 s is shorter than a step of 0.02 s, so some frames run no step: six frames cover
// five steps. Counting steps avoids that unevenness, and zero returns at once.
void PhysicsFixture::RunSteps(int steps)
{
    const std::uint64_t target = physics().stepCount() + static_cast<std::uint64_t>(steps);
    while (physics().stepCount() < target)
        world.RunFrame(kFrame);
}

BoxCollider* PhysicsFixture::StaticBox(const std::string& name, const glm::vec3& position,
                                       const glm::vec3& size)
{
    GameObject* object = world.CreateGameObject(name);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    // No body is added, which is what makes the box static.
    return box;
}

Rigidbody* PhysicsFixture::Ball(const std::string& name, const glm::vec3& position, float radius)
{
    GameObject* object = world.CreateGameObject(name);
    object->transform()->SetPosition(position);
    object->AddComponent<SphereCollider>()->radius = radius;
    return object->AddComponent<Rigidbody>();
}

Rigidbody* PhysicsFixture::KinematicBox(const std::string& name, const glm::vec3& position,
                                        const glm::vec3& size)
{
    GameObject* object = world.CreateGameObject(name);
    object->transform()->SetPosition(position);
    object->AddComponent<BoxCollider>()->size = size;
    // Kinematic bodies are moved by the test, not by gravity or contacts.
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    return body;
}

} // namespace rk::test
