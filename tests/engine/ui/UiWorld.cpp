/*
 * Builds the world UI tests run in: input first, then rendering, then a screen of 1080 by 1920.
 * The systems own the scripted pointer and the null renderer, while the fixture keeps raw pointers
 * to them for scripting touches and inspecting output. Tests add canvases and rectangles, then
 * advance the world frame by frame.
 */
#include "UiWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Font.h"

namespace ui_test
{

namespace
{
std::shared_ptr<const rk::Font> SharedFont()
{
    // Loaded on first use and then shared by every world of the process, so the font is not read
    // again for each test.
    static const std::shared_ptr<const rk::Font> font = rk::Font::Load();
    return font;
}
} // namespace

UiWorld::UiWorld()
{
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    // The raw pointer must be taken before the move, which leaves `scripted` null.
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
    auto null = std::make_unique<rk::NullRenderer>();
    renderer = null.get();
    render = &world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::move(null), SharedFont()));
    SetScreen(1080, 1920);
}

void UiWorld::SetScreen(int width, int height)
{
    world.screen().width = width;
    world.screen().height = height;
}

rk::Canvas* UiWorld::MakeCanvas(const std::string& name, int sortingOrder)
{
    return rk::Canvas::CreateFullScreen(world, name, sortingOrder);
}

rk::RectTransform* UiWorld::MakeRect(const std::string& name, rk::Component* parent,
                                     const RectPlacement& placement)
{
    rk::GameObject* object = world.CreateGameObject(name, parent->gameObject());
    rk::RectTransform* rect = object->AddComponent<rk::RectTransform>();
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->anchoredPosition = placement.position;
    rect->sizeDelta = placement.size;
    rect->pivot = placement.pivot;
    return rect;
}

void UiWorld::Tap(glm::vec2 pixel)
{
    pointer->PressAt(pixel).ReleaseAt(pixel);
    Frame();
    Frame();
}

glm::vec2 UiWorld::CentrePixel(const rk::RectTransform& rect)
{
    glm::vec2 centre(0.0f);
    // A quarter of each of the four corners sums to their mean: x values 0, 0, 100 and 100 give
    // 50, wherever the pivot lies.
    for (const glm::vec2& corner : rect.WorldCorners())
        centre += corner * 0.25f;
    return rect.RootCanvas()->CanvasToScreen(centre);
}

} // namespace ui_test
