/*
 * Checks that the simulation repeats itself bit for bit. A pile of balls is built in a world of
 * its own, swept by a paddle for 180 frames and reduced to one hash of the final poses, which two
 * equal runs must share.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"

#include <cstring>

namespace rk::test
{
namespace
{

// Hashes the raw bits, so even the smallest rounding difference changes the result. The
// multiplication after each XOR makes the order of the values count.
std::uint64_t Mix(std::uint64_t hash, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

// A pile of balls dropped on a floor and swept by a kinematic paddle; returns a hash of every pose.
std::uint64_t RunPile(int balls)
{
    World world;
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform()->SetPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<BoxCollider>()->size = {30.f, 1.f, 30.f};
    std::vector<Transform*> tracked;
    for (int i = 0; i < balls; ++i)
    {
        GameObject* ball = world.CreateGameObject("Ball");
        // Five columns, with each ball 0.6 higher than the one before: ball 7 starts at (1.4, 5.2,
        // 0.45).
        ball->transform()->SetPosition({static_cast<float>(i % 5) * 0.7f, 1.f + static_cast<float>(i) * 0.6f,
                                        static_cast<float>(i / 5) * 0.45f});
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        ball->AddComponent<Rigidbody>();
        tracked.push_back(ball->transform());
    }
    GameObject* paddle = world.CreateGameObject("Paddle");
    paddle->transform()->SetPosition({-5.f, 0.5f, 1.f});
    paddle->AddComponent<BoxCollider>()->size = {0.5f, 1.f, 6.f};
    auto* body = paddle->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (int frame = 0; frame < 180; ++frame)
    {
        body->MovePosition(paddle->transform()->position() + glm::vec3(0.06f, 0.f, 0.f));
        world.RunFrame(1.f / 60.f);
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (const Transform* t : tracked)
    {
        const glm::vec3 p = t->position();
        const glm::quat q = t->rotation();
        // Position and rotation both count, taken in creation order.
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            hash = Mix(hash, v);
    }
    return hash;
}

TEST(DeterminismTest, TheSameRunTwiceEndsInTheSamePoses)
{
    const std::uint64_t first = RunPile(20);
    // Compared without tolerance.
    EXPECT_EQ(RunPile(20), first);
    // The hash reads the poses: a different pile ends elsewhere.
    EXPECT_NE(RunPile(19), first);
}

} // namespace
} // namespace rk::test
