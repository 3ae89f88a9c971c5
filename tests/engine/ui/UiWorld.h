#pragma once
// A headless world with a scripted pointer, a null renderer and builders for small UI trees.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_test
{

// One frame of a 60 Hz loop.
inline constexpr float kFrame = 1.0f / 60.0f;

// Placement of a test rectangle.
struct RectPlacement
{
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// World, input and rendering as the app sets them up, with the render system installed before any canvas.
class UiWorld : public ::testing::Test
{
protected:
    UiWorld();

    // Sets the screen size in pixels.
    void SetScreen(int width, int height);
    // A root canvas object with a full-screen rectangle.
    rk::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    // A UI object under `parent` placed by `placement`.
    rk::RectTransform* MakeRect(const std::string& name, rk::Component* parent,
                                const RectPlacement& placement = {});
    // Runs one frame.
    void Frame() { world.RunFrame(kFrame); }
    // Presses and releases at `pixel` over two frames.
    void Tap(glm::vec2 pixel);
    // The pixel of a canvas point of `canvas`.
    static glm::vec2 PixelOf(const rk::Canvas& canvas, glm::vec2 canvasPoint)
    {
        return canvas.CanvasToScreen(canvasPoint);
    }
    // The pixel at the centre of `rect`.
    static glm::vec2 CentrePixel(const rk::RectTransform& rect);

    rk::World world;
    rk::ScriptedPointer* pointer = nullptr;
    rk::NullRenderer* renderer = nullptr;
    rk::RenderSystem* render = nullptr;
};

} // namespace ui_test
