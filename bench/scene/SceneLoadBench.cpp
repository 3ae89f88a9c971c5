// How long building scenes and prefab copies takes, through the whole phased loader.

#include "engine/core/World.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

class Mover : public rk::Component
{
public:
    float speed = 1.f;
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec4 colour{1.f};
    rk::Ref<rk::GameObject> leader;
    static void DescribeFields(rk::Fields<Mover>& f)
    {
        f("speed", &Mover::speed)("direction", &Mover::direction)("colour", &Mover::colour)("leader",
                                                                                            &Mover::leader);
    }
};

// The Leader comes first so each unit can be appended with a leading comma, and zero units still
// give valid JSON. Every unit brings a child Part, so 100 units make 201 objects.
std::string SceneOf(int objects)
{
    std::string text = R"({"format": 1, "objects": [{"name": "Leader"})";
    for (int i = 0; i < objects; ++i)
        text += R"(, {"name": "Unit", "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0]},
            "components": [{"type": "Mover", "speed": 2.5, "colour": "#FF8800", "leader": "@Leader"}],
            "children": [{"name": "Part"}]})";
    return text + "]}";
}

void BM_LoadScene(benchmark::State& state)
{
    // The document refers to the component by the string "Mover", so the type has to be registered
    // under that name before the scene is built.
    rk::TypeRegistry::Instance().RegisterComponent<Mover>("Mover");
    // Parsed ahead of the loop, so the timing covers building the scene but not reading JSON text.
    const nlohmann::json document = nlohmann::json::parse(SceneOf(static_cast<int>(state.range(0))));
    rk::World world;
    for (auto _ : state)
        rk::SceneManager::Of(world).Activate(document, "scenes/Bench.json");
    // Counts each Unit and its Part but not the single Leader: an argument of 100 gives 200 items
    // per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab(benchmark::State& state)
{
    rk::TypeRegistry::Instance().RegisterComponent<Mover>("Mover");
    const auto prefab = rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "Enemy",
        "components": [{"type": "Mover", "leader": "@Enemy/Gun"}], "children": [{"name": "Gun"}, {"name": "Eye"}]}]})");
    rk::World world;
    for (auto _ : state)
    {
        rk::GameObject* copy = rk::Instantiate(*prefab);
        // Destroying the copy is kept out of the timing, but without it the world would grow with
        // every iteration.
        state.PauseTiming();
        world.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
