#pragma once
// The UI pass of the frame: the event system and the drawing of every enabled canvas.

#include "engine/core/WorldSystem.h"
#include "engine/render/TextureId.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiFrameStats.h"
#include "engine/ui/UiPointerDispatcher.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rk
{

class Canvas;
class GameObject;
class RenderQueue;
class RenderSystem;
class World;

// Installed on a world the first time a canvas is enabled; a RenderSystem added before that point (as
// the app and the test fixtures do) runs its UI pass first, so the UI draws over its text labels.
// Each OnUI: hit-test the pointer, send its events, then draw the canvases into the render queue.
class UiSystem : public WorldSystem
{
public:
    // A UI system for `world` (use Of to install one).
    explicit UiSystem(World& world);

    // The world's UI system, installed on first use.
    static UiSystem& Of(World& world);
    // The current world's UI system, or null when there is no world or no UI yet.
    static UiSystem* Current();

    // Adds an enabled canvas (called by Canvas).
    void AddCanvas(Canvas* canvas);
    // Removes a canvas (called by Canvas).
    void RemoveCanvas(Canvas* canvas);
    // The enabled root canvases in drawing order (sorting order, then enabling order).
    std::vector<Canvas*> DrawOrder() const;

    // Sends the pointer's events, then draws.
    void OnUI(float unscaledDt) override;
    // The object of the topmost raycast-target graphic under `pixel`, or null.
    GameObject* Raycast(glm::vec2 pixel) const;
    // Whether the pointer is over a raycast-target graphic now.
    bool IsPointerOverUi() const;
    // Counters of the last UI pass.
    UiFrameStats LastStats() const { return m_Stats; }

private:
    // Draws the gathered graphics into `queue`, sampling the atlas as `atlas`; returns the counters.
    UiFrameStats Draw(RenderQueue& queue, TextureId atlas) const;
    // The atlas id for the current render system's renderer, uploading it the first time.
    TextureId AtlasFor(RenderSystem& renderSystem);

    // The world this system serves.
    World& m_World;
    // Enabled canvases in enabling order.
    std::vector<Canvas*> m_Canvases;
    // This pass's laid-out graphics.
    UiElementList m_Elements;
    // The pointer's press and hover across frames.
    UiPointerDispatcher m_Pointer;
    // Counters of the last pass.
    UiFrameStats m_Stats;
    // The render system the atlas was uploaded to.
    RenderSystem* m_AtlasOwner = nullptr;
    // The atlas's id in that renderer.
    TextureId m_Atlas = kWhiteTexture;
};

} // namespace rk
