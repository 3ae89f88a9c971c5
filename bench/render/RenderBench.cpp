// Cost of a frame of 2,000 boxes of one material: CPU time to record and submit it, and draw calls.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>

namespace
{

constexpr int kBoxes = 2000;

void RecordBoxes(rk::RenderQueue& queue)
{
    queue.Clear();
    for (int i = 0; i < kBoxes; ++i)
    {
        const glm::vec3 at(static_cast<float>(i % 40) - 20.0f, 0.5f, -static_cast<float>(i / 40) * 1.5f);
        queue.SubmitMesh(rk::MeshKind::Box, {{0.9f, 0.4f, 0.2f, 1.0f}}, glm::translate(glm::mat4(1.0f), at));
    }
}

rk::RenderQueue MakeQueue()
{
    rk::RenderQueue queue;
    queue.SetCamera(rk::CameraView::LookAt({0, 12, 15}, {0, 0, -30}));
    return queue;
}

// Recording the draw list only: what every frame pays even headless.
void BM_RecordTwoThousandBoxes(benchmark::State& state)
{
    rk::RenderQueue queue = MakeQueue();
    rk::NullRenderer renderer;
    for (auto _ : state)
    {
        RecordBoxes(queue);
        renderer.Render(queue, {540, 960});
        benchmark::DoNotOptimize(renderer.LastFrameStats().meshes);
    }
}
BENCHMARK(BM_RecordTwoThousandBoxes)->Unit(benchmark::kMicrosecond);

// Grouping into instanced batches, with a normal matrix per instance: the renderer's own CPU work.
void BM_BatchTwoThousandBoxes(benchmark::State& state)
{
    rk::RenderQueue queue = MakeQueue();
    RecordBoxes(queue);
    rk::MeshBatcher batcher;
    for (auto _ : state)
    {
        batcher.Build(queue.Meshes(), queue.Camera());
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    state.counters["batches"] = static_cast<double>(batcher.Opaque().size());
}
BENCHMARK(BM_BatchTwoThousandBoxes)->Unit(benchmark::kMicrosecond);

// A whole headless frame of a world holding 2,000 box objects and a few labels: what the game pays to
// walk its scene and gather the draw list, before any GPU work.
void BM_WorldFrameTwoThousandBoxObjects(benchmark::State& state)
{
    rk::World world;
    auto renderer = std::make_unique<rk::NullRenderer>();
    const rk::NullRenderer& counts = *renderer;
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::move(renderer), rk::Font::Load()));
    rk::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 12, -15});
    eye->transform()->LookAt({0, 0, 30});
    eye->AddComponent<rk::Camera>();
    for (int i = 0; i < kBoxes; ++i)
    {
        rk::GameObject* box = world.CreateGameObject("Box");
        box->transform()->SetPosition(
            {static_cast<float>(i % 40) - 20.0f, 0.5f, static_cast<float>(i / 40) * 1.5f});
        box->AddComponent<rk::MeshRenderer>()->SetColor({0.9f, 0.4f, 0.2f, 1.0f});
    }
    for (int i = 0; i < 4; ++i)
    {
        auto* label = world.CreateGameObject("Label")->AddComponent<rk::TextLabel>();
        label->text = "Level 12";
        label->screenPosition = {0.5f, 0.2f * static_cast<float>(i + 1)};
    }
    for (auto _ : state)
    {
        world.RunFrame(1.0f / 60.0f);
    }
    state.counters["meshes"] = counts.LastFrameStats().meshes;
    state.counters["ui_quads"] = counts.LastFrameStats().uiQuads;
}
BENCHMARK(BM_WorldFrameTwoThousandBoxObjects)->Unit(benchmark::kMicrosecond);

// One offscreen window and renderer shared by the GPU benchmarks.
struct OffscreenContext
{
    OffscreenContext()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rk::Window::Settings settings;
        settings.vsync = false;
        window = rk::Window::Create(settings);
        renderer = window ? rk::GlRenderer::Create(nullptr) : nullptr;
    }
    std::unique_ptr<rk::Window> window;
    std::unique_ptr<rk::GlRenderer> renderer;
};

OffscreenContext& Context()
{
    static OffscreenContext context;
    return context;
}

void ReportFrame(benchmark::State& state, const rk::FrameStats& stats)
{
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.meshBatches;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// Recording plus OpenGL submission (batching, instance upload, shadow and colour passes), vsync off.
// The swap, where a software rasteriser does its pixel work, is left out of the timing: the figure is
// what a frame costs the game thread.
void BM_SubmitTwoThousandBoxes(benchmark::State& state)
{
    OffscreenContext& context = Context();
    if (!context.renderer)
    {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    rk::RenderQueue queue = MakeQueue();
    for (auto _ : state)
    {
        RecordBoxes(queue);
        context.renderer->Render(queue, context.window->DrawableSize());
        state.PauseTiming();
        context.window->SwapBuffers();
        state.ResumeTiming();
    }
    ReportFrame(state, context.renderer->LastFrameStats());
}
BENCHMARK(BM_SubmitTwoThousandBoxes)->Unit(benchmark::kMillisecond);

// The whole frame including the swap (on this machine: Mesa's software rasteriser at 540x960).
void BM_FullFrameTwoThousandBoxes(benchmark::State& state)
{
    OffscreenContext& context = Context();
    if (!context.renderer)
    {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    rk::RenderQueue queue = MakeQueue();
    for (auto _ : state)
    {
        RecordBoxes(queue);
        context.renderer->Render(queue, context.window->DrawableSize());
        context.window->SwapBuffers();
    }
    ReportFrame(state, context.renderer->LastFrameStats());
}
BENCHMARK(BM_FullFrameTwoThousandBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    rk::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
