// Frame cost of a level-sized scene: kinematic enemies with trigger boxes chasing one free ball.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

constexpr float kFrame = 1.f / 60.f;
constexpr float kChaseRange = 10.f;
constexpr float kChaseSpeed = 3.f;
constexpr float kSpacing = 4.f;

// Runs at the ball when it is near, as the game's enemies do; optionally probes ahead with a ray.
class Chaser final : public rk::Component
{
public:
    rk::Rigidbody* body = nullptr;
    rk::Transform* ball = nullptr;
    bool probe = false;
    int hits = 0;

    void Update() override
    {
        const glm::vec3 here = transform()->position();
        glm::vec3 toBall = ball->position() - here;
        toBall.y = 0.f;
        const float distance = glm::length(toBall);
        if (distance > kChaseRange || distance < 1e-3f)
            return;
        const glm::vec3 ahead = toBall / distance;
        if (probe)
        {
            rk::RaycastHit hit;
            if (rk::PhysicsWorld::Of(rk::World::Current()).Raycast(here, ahead, hit, 3.f))
                ++hits;
        }
        body->MovePosition(here + ahead * (kChaseSpeed * rk::Time::deltaTime()));
    }
};

// A floor, a free ball rolling across it and `enemies` kinematic trigger boxes on a grid.
struct ChaseScene
{
    explicit ChaseScene(int enemies, bool probe)
    {
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies))));
        const float extent = static_cast<float>(columns) * kSpacing;
        rk::GameObject* floor = world.CreateGameObject("Floor");
        floor->transform()->SetPosition({extent * 0.5f, -0.5f, extent * 0.5f});
        floor->AddComponent<rk::BoxCollider>()->size = {extent + 20.f, 1.f, extent + 20.f};

        rk::GameObject* ballObject = world.CreateGameObject("Ball");
        ballObject->transform()->SetPosition({0.f, 0.5f, 0.f});
        ballObject->AddComponent<rk::SphereCollider>();
        ball = ballObject->AddComponent<rk::Rigidbody>();
        ball->SetVelocity({2.f, 0.f, 2.f});

        for (int i = 0; i < enemies; ++i)
        {
            rk::GameObject* enemy = world.CreateGameObject("Enemy");
            enemy->transform()->SetPosition({static_cast<float>(i % columns) * kSpacing + 2.f, 0.5f,
                                             static_cast<float>(i / columns) * kSpacing + 2.f});
            auto* box = enemy->AddComponent<rk::BoxCollider>();
            box->isTrigger = true;
            auto* body = enemy->AddComponent<rk::Rigidbody>();
            body->SetIsKinematic(true);
            auto* chaser = enemy->AddComponent<Chaser>();
            chaser->body = body;
            chaser->ball = ballObject->transform();
            chaser->probe = probe;
        }
        world.RunFrame(kFrame);
    }

    rk::World world;
    rk::Rigidbody* ball = nullptr;
};

void RunChase(benchmark::State& state, bool probe)
{
    // 499 enemies and the ball make the 500 bodies of a crowded level.
    ChaseScene scene(static_cast<int>(state.range(0)) - 1, probe);
    for (auto _ : state)
    {
        scene.world.RunFrame(kFrame);
        // Keep the ball rolling so that chases and contacts go on for the whole run.
        if (glm::length(scene.ball->velocity()) < 1.f)
            scene.ball->SetVelocity({2.f, 0.f, 2.f});
    }
    const rk::PhysicsWorld& physics = rk::PhysicsWorld::Of(scene.world);
    state.counters["objects"] = physics.objectCount();
    state.counters["pairs"] = static_cast<double>(physics.contactPairCount());
}

void BM_ChaseFrame(benchmark::State& state)
{
    RunChase(state, false);
}

void BM_ChaseFrameWithProbeRays(benchmark::State& state)
{
    RunChase(state, true);
}

BENCHMARK(BM_ChaseFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseFrameWithProbeRays)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
