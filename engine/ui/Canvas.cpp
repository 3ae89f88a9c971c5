/*
 * Maps screen pixels to canvas units and back through one scale factor, computed from the current
 * screen size on each call. Size, Area and both conversions depend on that factor, so they stay
 * consistent after a resize. Enabling and disabling the component adds it to and removes it from
 * the UI system.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace rk
{

Canvas* Canvas::CreateFullScreen(World& world, const std::string& name, int sortingOrder)
{
    GameObject* object = world.CreateGameObject(name);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

float Canvas::ScaleFactor() const
{
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // The smaller ratio wins: a 1080x1920 reference on a 1080x2400 screen gives min(1, 1.25) = 1,
    // so the canvas becomes 1080x2400 units.
    const float factor = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // A zero-sized window would make every canvas point infinite; keep the mapping invertible.
    return factor > 0.0f ? factor : 1.0f;
}

glm::vec2 Canvas::Size() const
{
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const
{
    return pixel / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const
{
    return canvasPoint * ScaleFactor();
}

RectLayout Canvas::Area() const
{
    return {glm::mat3(1.0f), Size(), glm::vec2(0.0f)};
}

bool Canvas::IsRoot() const
{
    // The walk starts at the parent, so the canvas does not count itself.
    for (GameObject* above = gameObject()->parent(); above; above = above->parent())
        if (above->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::OnEnable()
{
    UiSystem::Of(World::Current()).AddCanvas(this);
}

void Canvas::OnDisable()
{
    // With no current system there is nothing to leave.
    if (UiSystem* system = UiSystem::Current())
        system->RemoveCanvas(this);
}

void Canvas::DescribeFields(Fields<Canvas>& fields)
{
    fields("referenceResolution", &Canvas::referenceResolution)("sortingOrder", &Canvas::sortingOrder);
}

} // namespace rk
