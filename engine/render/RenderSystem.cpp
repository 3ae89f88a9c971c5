#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

#include "engine/core/Transform.h"

#include <optional>

namespace rk
{
namespace
{

// Adds `renderer` to `queue` if it is live; with nothing awaiting destruction every member is, and a big
// crowd's renderers need not each be read for it.
template <class T>
void SubmitIfLive(T& renderer, RenderQueue& queue, bool destroysPending)
{
    if (!destroysPending || RenderRegistry::IsLive(renderer))
    {
        renderer.Submit(queue);
    }
}

// Adds every live member of `renderers` to `queue`.
template <class T>
void SubmitLive(RenderList<T>& renderers, RenderQueue& queue, bool destroysPending)
{
    renderers.ForEach([&](T& renderer) { SubmitIfLive(renderer, queue, destroysPending); });
}

// Asks the processor for every cache line of `object`.
template <class T>
void FetchLines(const T* object)
{
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64)
    {
        __builtin_prefetch(bytes + offset);
    }
}

// A crowd's mesh renderers and their transforms lie scattered over the heap: each is fetched ahead of its
// turn, the renderer first and then the transform it points to.
void FetchMeshRenderer(MeshRenderer& renderer, int stage)
{
    if (stage == 0)
    {
        FetchLines(&renderer);
    }
    else
    {
        FetchLines(renderer.transform());
    }
}

} // namespace

RenderSystem::RenderSystem(World& world, std::unique_ptr<IRenderer> renderer,
                           std::shared_ptr<const Font> font)
    : m_World(world), m_Registry(RenderRegistry::Of(world)), m_Renderer(std::move(renderer)),
      m_Queue(std::move(font))
{
}

RenderSystem* RenderSystem::Current()
{
    return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnFrameStart(float /*unscaledDt*/)
{
    m_Queue.Clear();
}

void RenderSystem::OnUI(float /*unscaledDt*/)
{
    DrawLabels();
}

// Labels are drawn in the UI pass rather than with the scene so that they sit under the UI's panels,
// and after the camera rig so that world labels follow this frame's camera.
void RenderSystem::DrawLabels()
{
    std::optional<CameraView> view;
    if (const Camera* camera = m_Registry.MainCamera())
    {
        view = camera->View();
    }
    const glm::vec2 viewport(static_cast<float>(m_World.screen().width),
                             static_cast<float>(m_World.screen().height));
    m_Registry.Labels().ForEach(
        [&](const TextLabel& label)
        {
            if (RenderRegistry::IsLive(label))
            {
                label.Draw(m_Queue, viewport, view ? &*view : nullptr);
            }
        });
}

void RenderSystem::OnRender()
{
    if (!m_Drawing)
        return;
    CollectScene();
    m_Renderer->Render(m_Queue, {m_World.screen().width, m_World.screen().height});
}

void RenderSystem::CollectScene()
{
    if (const Camera* camera = m_Registry.MainCamera())
    {
        m_Queue.SetCamera(camera->View());
        m_Queue.SetSky(camera->sky);
    }
    LightSetup lighting;
    if (const Light* sun = m_Registry.Sun())
    {
        lighting = sun->Setup();
    }
    else
    {
        // Without a sun only the ambient light remains.
        lighting.intensity = 0.0f;
        lighting.shadows = false;
    }
    m_Queue.SetLight(lighting);
    // Culled poses are brought up to date before the meshes they move are gathered.
    const ScreenState& screen = m_World.screen();
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    m_Registry.TellCullingTargets(m_Queue.Camera(), aspect, m_Queue.Light());
    const bool destroysPending = m_World.HasPendingDestroys();
    m_Registry.ForEachMeshThatMayShow(
        [&](MeshRenderer& renderer) { SubmitIfLive(renderer, m_Queue, destroysPending); }, FetchMeshRenderer);
    SubmitLive(m_Registry.Lines(), m_Queue, destroysPending);
    SubmitLive(m_Registry.Effects(), m_Queue, destroysPending);
}

} // namespace rk
