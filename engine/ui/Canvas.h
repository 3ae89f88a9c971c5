#pragma once
// The root of a UI tree: a screen-space drawing surface with a reference resolution.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec2.hpp>

#include <string>

namespace rk
{

class World;

// Sits on the top object of a UI tree; scales the reference resolution to the screen ("expand": the
// whole reference area stays visible and the longer side grows).
class Canvas : public Component
{
public:
    // The resolution the tree is authored for, in canvas units.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Higher draws on top and is hit first.
    int sortingOrder = 0;

    // A new root object `name` in `world` whose rectangle fills the screen, carrying a canvas.
    static Canvas* CreateFullScreen(World& world, const std::string& name, int sortingOrder = 0);

    // Pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The canvas size in canvas units (the screen size divided by the scale factor).
    glm::vec2 Size() const;
    // A pixel position (bottom-left origin, y up) in canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    // A canvas point in pixels.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // The whole canvas area as a layout (pivot at the bottom-left).
    RectLayout Area() const;
    // Whether no other canvas sits above this one in the hierarchy (only those are drawn as roots).
    bool IsRoot() const;

    // Joins the world's UI system (installing it on first use).
    void OnEnable() override;
    // Leaves the world's UI system.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Canvas>& fields);
};

} // namespace rk
