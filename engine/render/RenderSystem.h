#pragma once
// Hooks rendering into the world's frame: gathers the scene's cameras, lights, meshes, lines and
// effects, adds them to the frame's draw list after the UI has drawn, and renders.

#include "engine/core/WorldSystem.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"

#include <memory>

namespace rk
{

class World;

// The world's rendering service; add it with World::AddSystem.
class RenderSystem : public WorldSystem
{
public:
    // Renders `world` through `renderer`; text uses `font` (may be null).
    RenderSystem(World& world, std::unique_ptr<IRenderer> renderer, std::shared_ptr<const Font> font);

    // The current world's render system, or null when the world has none.
    static RenderSystem* Current();

    // The frame's draw list; the UI adds its 2D drawing here during its pass.
    RenderQueue& Queue() { return m_Queue; }
    // The renderer (for textures, screenshots and statistics).
    IRenderer& Renderer() { return *m_Renderer; }

    // Empties the draw list for the new frame.
    void OnFrameStart(float unscaledDt) override;
    // Draws the scene's text labels into the 2D layer, under whatever UI draws after them.
    void OnUI(float unscaledDt) override;
    // Gathers the scene and renders the frame, unless drawing is off.
    void OnRender() override;
    // Turns the drawing of frames on or off (on at first): a run fast-forwarded to the moment worth a
    // picture need not pay for every frame before it.
    void SetDrawing(bool drawing) { m_Drawing = drawing; }
    // Adds the scene's enabled components to the draw list (what OnRender draws).
    void CollectScene();
    // Adds every enabled text label to the 2D layer, in the order they were enabled.
    void DrawLabels();

private:
    // The world whose scene is drawn.
    World& m_World;
    // The world's enabled render components, walked instead of the scene.
    RenderRegistry& m_Registry;
    // The renderer that draws.
    std::unique_ptr<IRenderer> m_Renderer;
    // This frame's draw list, reused between frames.
    RenderQueue m_Queue;
    // Whether OnRender draws.
    bool m_Drawing = true;
};

} // namespace rk
