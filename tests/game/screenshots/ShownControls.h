#pragma once
// What the player can see of the UI right now: every drawn text and image with the box it covers on the
// screen, read from the same gathering the UI system draws from.

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{
class Canvas;
class Font;
class Graphic;
} // namespace rk

// One visible graphic and where it lies.
struct ShownControl
{
    // What the checks treat it as.
    enum class Kind
    {
        // A non-empty text; its box is the ink of its lines, not its rectangle.
        Text,
        // The graphic a button tints, kept even when see-through while something under it shows; its box
        // is the button's rectangle.
        Button,
        // Any other image; its box is its rectangle.
        Image,
    };

    // The object's path from its root, for failure messages.
    std::string path;
    // What it is.
    Kind kind;
    // Whether the pointer can hit it.
    bool takesTaps;
    // Lower-left and upper-right corners of its screen box, in pixels from the bottom-left.
    glm::vec2 min;
    glm::vec2 max;
    // Pixels per canvas unit of its canvas.
    float scaleFactor;
    // The drawn graphic (valid until the scene changes).
    const rk::Graphic* graphic;
    // The root canvas it is drawn on.
    const rk::Canvas* canvas;
    // That canvas's place among the root canvases, in the order they are first drawn: still comparable once
    // the scene is gone.
    std::size_t canvasOrder;

    // The box's size in its canvas's units.
    glm::vec2 CanvasSize() const { return (max - min) / scaleFactor; }
    // Whether the pixel `point` lies in the box.
    bool Covers(glm::vec2 point) const;
    // Whether the object or one of its ancestors is called `name`.
    bool IsUnder(std::string_view name) const;
};

// Reads the graphics on screen from the world's UI system.
class ShownControls
{
public:
    // Below this drawn alpha a graphic counts as faded away.
    static constexpr float kVisibleAlpha = 0.05f;

    // Every visible graphic, in painter's order; text ink is measured with `font`.
    static std::vector<ShownControl> Gather(const rk::Font& font);
    // Width and height, in pixels, of the area two boxes share (0 where they only touch or are apart).
    static glm::vec2 SharedSize(const ShownControl& a, const ShownControl& b);
    // The box around every graphic at or under objects called `name`, or nothing when none is shown.
    static std::optional<ShownControl> BoxOf(const std::vector<ShownControl>& shown, std::string_view name);
    // The pixel nearest the centre of the first graphic called `name` where that graphic is drawn on top
    // of every other, sampled on a grid inset from its edges; nothing when it is hidden everywhere.
    static std::optional<glm::vec2> UncoveredPoint(const std::vector<ShownControl>& shown,
                                                   std::string_view name);
};
