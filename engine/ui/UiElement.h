#pragma once
// One graphic of a UI frame, laid out.

#include "engine/ui/RectLayout.h"

namespace rk
{

class Graphic;
class Canvas;

// A graphic with the layout it is drawn and hit-tested with.
struct UiElement
{
    // The graphic.
    Graphic* graphic = nullptr;
    // Its root canvas.
    const Canvas* canvas = nullptr;
    // Its rectangle on the canvas.
    RectLayout layout;
    // Pixels per canvas unit of its canvas.
    float scaleFactor = 1.0f;
};

} // namespace rk
