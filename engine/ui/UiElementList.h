#pragma once
// The frame's UI graphics in painter's order, gathered once per pass for hit tests and drawing.

#include "engine/ui/UiElement.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rk
{

class Canvas;
class GameObject;

// Every enabled graphic of the given canvases, canvases by sorting order, parents before children.
class UiElementList
{
public:
    // Lays out the trees of `canvases` (already in drawing order) and records their graphics.
    void Gather(const std::vector<Canvas*>& canvases);
    // The recorded graphics, first drawn first.
    const std::vector<UiElement>& Elements() const { return m_Elements; }
    // The object of the topmost raycast-target graphic under `pixel`, or null.
    GameObject* Raycast(glm::vec2 pixel) const;

private:
    // Records the graphics of `object` and its active descendants, laid out in `parent` on `canvas`
    // drawn at `scaleFactor` pixels per unit.
    void GatherObject(const GameObject& object, const Canvas& canvas, float scaleFactor,
                      const RectLayout& parent);

    // The graphics in painter's order.
    std::vector<UiElement> m_Elements;
};

} // namespace rk
