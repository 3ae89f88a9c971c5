// Fixed steps of a level-sized scene, kinematic enemies with trigger boxes chasing one free ball, beside
// the same bodies and shapes stepped by Bullet directly.

#include "bench/common/SideBySide.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr float kChaseRange = 10.f;
constexpr float kChaseSpeed = 3.f;
constexpr float kSpacing = 4.f;
const glm::vec3 kBallPush{2.f, 0.f, 2.f};

// Where the chaser at `here` goes this step, or `here` when the ball is out of reach.
glm::vec3 ChaseStep(const glm::vec3& here, const glm::vec3& ball)
{
    glm::vec3 toBall = ball - here;
    toBall.y = 0.f;
    const float distance = glm::length(toBall);
    if (distance > kChaseRange || distance < 1e-3f)
        return here;
    return here + toBall / distance * (kChaseSpeed * kStep);
}

// The grid both versions lay out: enemy `i` of `enemies` and the floor's extent.
struct Grid
{
    explicit Grid(int enemies) : columns(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies)))))
    {
    }
    float Extent() const { return static_cast<float>(columns) * kSpacing; }
    glm::vec3 Enemy(int i) const
    {
        return {static_cast<float>(i % columns) * kSpacing + 2.f, 0.5f,
                static_cast<float>(i / columns) * kSpacing + 2.f};
    }
    int columns;
};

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
        const glm::vec3 next = ChaseStep(here, ball->position());
        if (next == here)
            return;
        if (probe)
        {
            rk::RaycastHit hit;
            if (rk::PhysicsWorld::Of(rk::World::Current()).Raycast(here, next - here, hit, 3.f))
                ++hits;
        }
        body->MovePosition(next);
    }
};

// A floor, a free ball rolling across it and `enemies` kinematic trigger boxes on a grid.
struct ChaseScene
{
    ChaseScene(int enemies, bool probe)
    {
        const Grid grid(enemies);
        rk::GameObject* floor = world.CreateGameObject("Floor");
        floor->transform()->SetPosition({grid.Extent() * 0.5f, -0.5f, grid.Extent() * 0.5f});
        floor->AddComponent<rk::BoxCollider>()->size = {grid.Extent() + 20.f, 1.f, grid.Extent() + 20.f};

        rk::GameObject* ballObject = world.CreateGameObject("Ball");
        ballObject->transform()->SetPosition({0.f, 0.5f, 0.f});
        ballObject->AddComponent<rk::SphereCollider>();
        ball = ballObject->AddComponent<rk::Rigidbody>();
        ball->SetVelocity(kBallPush);

        for (int i = 0; i < enemies; ++i)
        {
            rk::GameObject* enemy = world.CreateGameObject("Enemy");
            enemy->transform()->SetPosition(grid.Enemy(i));
            enemy->AddComponent<rk::BoxCollider>()->isTrigger = true;
            auto* body = enemy->AddComponent<rk::Rigidbody>();
            body->SetIsKinematic(true);
            auto* chaser = enemy->AddComponent<Chaser>();
            chaser->body = body;
            chaser->ball = ballObject->transform();
            chaser->probe = probe;
        }
        world.RunFrame(kStep);
    }

    // One frame of exactly one fixed step.
    void Step()
    {
        world.RunFrame(kStep);
        // Keep the ball rolling so that chases and contacts go on for the whole run.
        if (glm::length(ball->velocity()) < 1.f)
            ball->SetVelocity(kBallPush);
    }

    rk::World world;
    rk::Rigidbody* ball = nullptr;
};

// The same floor, ball and trigger boxes as bare Bullet objects, with the contacts read after each step.
struct RawChaseScene
{
    explicit RawChaseScene(int enemies)
        : dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration),
          floorShape(btVector3(1.f, 1.f, 1.f)), ballShape(0.5f), enemyShape(btVector3(0.5f, 0.5f, 0.5f))
    {
        const Grid grid(enemies);
        // The engine's gravity rather than Bullet's default.
        dynamics.setGravity(btVector3(0.f, -9.81f, 0.f));
        floorShape.setLocalScaling(btVector3(grid.Extent() + 20.f, 1.f, grid.Extent() + 20.f) * 0.5f);
        Add(floorShape, 0.f, {grid.Extent() * 0.5f, -0.5f, grid.Extent() * 0.5f}, 0);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1.f, inertia);
        ball = Add(ballShape, 1.f, {0.f, 0.5f, 0.f}, 0, inertia);
        ball->setLinearVelocity(btVector3(kBallPush.x, kBallPush.y, kBallPush.z));
        for (int i = 0; i < enemies; ++i)
            chasers.push_back(
                Add(enemyShape, 0.f, grid.Enemy(i),
                    btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE));
        for (btRigidBody* chaser : chasers)
            chaser->setActivationState(DISABLE_DEACTIVATION);
    }

    ~RawChaseScene()
    {
        for (const auto& body : bodies)
            dynamics.removeRigidBody(body.get());
    }

    btRigidBody* Add(btCollisionShape& shape, float mass, const glm::vec3& at, int flags,
                     const btVector3& inertia = btVector3(0.f, 0.f, 0.f))
    {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // Every object sees every other, as in the engine, so the triggers meet the floor too.
        dynamics.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        return body;
    }

    void Step()
    {
        const btVector3& at = ball->getWorldTransform().getOrigin();
        const glm::vec3 target(at.x(), at.y(), at.z());
        for (btRigidBody* chaser : chasers)
        {
            btTransform pose = chaser->getWorldTransform();
            const btVector3& origin = pose.getOrigin();
            const glm::vec3 next = ChaseStep({origin.x(), origin.y(), origin.z()}, target);
            pose.setOrigin(btVector3(next.x, next.y, next.z));
            chaser->setWorldTransform(pose);
        }
        dynamics.stepSimulation(kStep, 0, kStep);
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            contacts += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        if (ball->getLinearVelocity().length() < 1.f)
            ball->setLinearVelocity(btVector3(kBallPush.x, kBallPush.y, kBallPush.z));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    btBoxShape floorShape;
    btSphereShape ballShape;
    btBoxShape enemyShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> chasers;
    btRigidBody* ball = nullptr;
    long long contacts = 0;
};

// Runs `steps` steps of `scene` and returns the CPU seconds they took.
template <class Scene>
double TimeSteps(Scene& scene, int steps)
{
    rk::bench::Stopwatch watch;
    for (int step = 0; step < steps; ++step)
        scene.Step();
    return watch.Seconds();
}

// 499 enemies and the ball make the 500 bodies of a crowded level; per step, in microseconds. Both scenes
// are built fresh and stepped in turns of a tenth of the run, so that a busy machine's swings fall on both
// alike.
void BM_ChaseSteps(benchmark::State& state)
{
    constexpr int kTurns = 10;
    const int enemies = static_cast<int>(state.range(0)) - 1;
    rk::bench::RunInTurns(state, kSteps, 1e6,
                          [&]
                          {
                              ChaseScene ours(enemies, false);
                              RawChaseScene raw(enemies);
                              rk::bench::RoundSeconds seconds;
                              for (int turn = 0; turn < kTurns; ++turn)
                              {
                                  seconds.ours += TimeSteps(ours, kSteps / kTurns);
                                  seconds.raw += TimeSteps(raw, kSteps / kTurns);
                              }
                              benchmark::DoNotOptimize(raw.contacts);
                              return seconds;
                          });
}
BENCHMARK(BM_ChaseSteps)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    // The console shows the aggregates; a file written with --benchmark_out also has every repetition.
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The engine's scene with a ray cast ahead by every chasing enemy; the whole run, from a fresh scene.
void BM_ChaseStepsWithProbeRays(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<ChaseScene>(static_cast<int>(state.range(0)) - 1, true);
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            scene->Step();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChaseStepsWithProbeRays)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
