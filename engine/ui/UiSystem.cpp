/*
 * Runs a world's UI pass: gathers the graphics of the enabled root canvases, offers them to the
 * pointer dispatcher for hit-testing, then draws them into the render queue. OnUI fills m_Elements
 * and Draw walks it, so a frame shows whatever the last Gather left. Canvases are held as plain
 * pointers that DrawOrder dereferences, so each must be removed before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerState.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>

namespace rk
{

UiSystem::UiSystem(World& world) : m_World(world) {}

UiSystem& UiSystem::Of(World& world)
{
    if (UiSystem* existing = world.GetSystem<UiSystem>())
        return *existing;
    return world.AddSystem(std::make_unique<UiSystem>(world));
}

UiSystem* UiSystem::Current()
{
    return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas)
{
    // A canvas added again keeps its first place, which decides ties in DrawOrder.
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end())
        m_Canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas)
{
    std::erase(m_Canvases, canvas);
}

std::vector<Canvas*> UiSystem::DrawOrder() const
{
    std::vector<Canvas*> roots;
    for (Canvas* canvas : m_Canvases)
        if (canvas->IsRoot())
            roots.push_back(canvas);
    // The sort must be stable to keep enabling order among equals: A, B, C with orders 1, 0, 1
    // come out as B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiSystem::OnUI(float)
{
    // Gathering comes before dispatch because the hit-test callback searches m_Elements.
    m_Elements.Gather(DrawOrder());
    const bool handled =
        m_Pointer.Dispatch(Input::Pointer(), [this](glm::vec2 pixel) { return m_Elements.Raycast(pixel); });
    // Handlers may have opened or closed screens: draw what they left.
    if (handled)
        m_Elements.Gather(DrawOrder());
    RenderSystem* renderSystem = m_World.GetSystem<RenderSystem>();
    if (renderSystem)
        m_Stats = Draw(renderSystem->Queue(), AtlasFor(*renderSystem));
    else
        m_Stats = {static_cast<std::uint32_t>(DrawOrder().size()), 0, 0, 0};
}

GameObject* UiSystem::Raycast(glm::vec2 pixel) const
{
    // A local list sees canvas changes made since the last pass and leaves m_Elements untouched,
    // at the price of a full gather per call.
    UiElementList fresh;
    fresh.Gather(DrawOrder());
    return fresh.Raycast(pixel);
}

bool UiSystem::IsPointerOverUi() const
{
    return Raycast(Input::Pointer().position) != nullptr;
}

UiFrameStats UiSystem::Draw(RenderQueue& queue, TextureId atlas) const
{
    UiFrameStats stats;
    stats.canvases = static_cast<std::uint32_t>(DrawOrder().size());
    UiPainter painter(queue, UiSprites::Instance(), atlas, 1.0f);
    const std::size_t verticesBefore = queue.UiVertices().size();
    for (const UiElement& element : m_Elements.Elements())
    {
        const std::size_t before = queue.UiVertices().size();
        painter.SetScaleFactor(element.scaleFactor);
        element.graphic->Draw(painter, element.layout);
        // A graphic that added no vertices is not counted as an element.
        if (queue.UiVertices().size() > before)
            ++stats.elements;
    }
    // A quad is six vertices, so 12 new ones count as 2; vertices queued before this pass are
    // subtracted.
    stats.quads = static_cast<std::uint32_t>((queue.UiVertices().size() - verticesBefore) / 6);
    stats.batches = static_cast<std::uint32_t>(queue.UiBatches().size());
    return stats;
}

TextureId UiSystem::AtlasFor(RenderSystem& renderSystem)
{
    // Creates the texture only when the render system differs from the last one; other frames
    // reuse the stored id.
    if (m_AtlasOwner != &renderSystem)
    {
        IRenderer& renderer = renderSystem.Renderer();
        // A renderer that never reads the atlas gets a texture id without the atlas being drawn. Both
        // branches are lvalues: a temporary in either would make the other a copy of the 4 MiB atlas.
        const Image nothing;
        m_Atlas = renderer.CreateTexture(renderer.ReadsImages() ? UiSprites::Instance().Atlas() : nothing);
        m_AtlasOwner = &renderSystem;
    }
    return m_Atlas;
}

} // namespace rk
