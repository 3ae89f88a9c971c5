#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

#include <optional>

namespace rk
{
namespace
{

bool IsDrawn(const Component& component)
{
    return component.enabled() && !component.IsDestroyRequested();
}

} // namespace

RenderSystem::RenderSystem(World& world, std::unique_ptr<IRenderer> renderer,
                           std::shared_ptr<const Font> font)
    : m_World(world), m_Renderer(std::move(renderer)), m_Queue(std::move(font))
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
    if (const Camera* camera = Camera::main())
    {
        view = camera->View();
    }
    const glm::vec2 viewport(static_cast<float>(m_World.screen().width),
                             static_cast<float>(m_World.screen().height));
    for (const TextLabel* label : m_World.FindObjectsOfType<TextLabel>())
    {
        if (IsDrawn(*label))
        {
            label->Draw(m_Queue, viewport, view ? &*view : nullptr);
        }
    }
}

void RenderSystem::OnRender()
{
    CollectScene();
    m_Renderer->Render(m_Queue, {m_World.screen().width, m_World.screen().height});
}

void RenderSystem::CollectScene()
{
    const Light* sun = nullptr;
    m_World.VisitAll(
        [&](GameObject& object)
        {
            if (object.IsDestroyRequested())
            {
                return;
            }
            for (const auto& component : object.components())
            {
                if (!IsDrawn(*component))
                {
                    continue;
                }
                if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get()))
                {
                    mesh->Submit(m_Queue);
                }
                else if (const auto* line = dynamic_cast<const LineRenderer*>(component.get()))
                {
                    line->Submit(m_Queue);
                }
                else if (auto* effect = dynamic_cast<ParticleSystem*>(component.get()))
                {
                    effect->Submit(m_Queue);
                }
                else if (const auto* light = dynamic_cast<const Light*>(component.get()); light && !sun)
                {
                    sun = light;
                }
            }
        },
        false);

    if (const Camera* camera = Camera::main())
    {
        m_Queue.SetCamera(camera->View());
        m_Queue.SetSky(camera->sky);
    }
    LightSetup lighting;
    if (sun)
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
}

} // namespace rk
