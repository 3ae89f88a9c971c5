/*
 * Turns the UI system's draw list into flat records of screen boxes and answers geometric
 * questions about them. Gathering walks the drawn elements in painter's order, boxes a text by its
 * ink and any other graphic by its rectangle, then drops what has faded. The remaining queries
 * work on the returned vector alone, without reading the world again. They rely on its order: a
 * later entry is drawn over an earlier one. Boxes are in pixels, canvas coordinates times the
 * element's scale factor.
 */
#include "ShownControls.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace
{
// Grid steps across a graphic when looking for a point nothing covers.
constexpr int kGridSteps = 24;
// Share of each side left out of that grid: rounded corners and soft edges are not the colour.
constexpr float kGridInset = 0.12f;

// A screen box grown to hold points.
struct Box
{
    // Starts inverted, with min above max, so the first point added sets both corners.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};

    void Add(glm::vec2 point)
    {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // Testing x is enough because Add moves both axes together. A single point gives equal corners
    // and does not count as empty.
    bool IsEmpty() const { return min.x > max.x; }
};

// The place of `canvas` in `seen`, the canvases in the order they were first met; adds it when new.
std::size_t OrderOf(std::vector<const rk::Canvas*>& seen, const rk::Canvas* canvas)
{
    const auto found = std::find(seen.begin(), seen.end(), canvas);
    if (found != seen.end())
        return static_cast<std::size_t>(found - seen.begin());
    seen.push_back(canvas);
    // Canvases met as A, B, A are numbered 0, 1, 0.
    return seen.size() - 1;
}

std::string PathOf(const rk::GameObject& object)
{
    return object.parent() ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

// Pixel of a point of the element's rectangle frame given from its lower-left corner.
glm::vec2 PixelOf(const rk::UiElement& element, glm::vec2 fromLowerLeft)
{
    const rk::RectLayout& layout = element.layout;
    // ToCanvas takes an offset from the pivot. With pivot (0.5, 0.5) and size (200, 100), the
    // lower-left corner (0, 0) becomes (-100, -50).
    return layout.ToCanvas(fromLowerLeft - layout.pivot * layout.size) * element.scaleFactor;
}

// Grows around the corners instead of picking two of them, so the result is an upright box even
// for a turned layout.
Box RectBox(const rk::UiElement& element)
{
    Box box;
    for (const glm::vec2& corner : element.layout.Corners())
        box.Add(corner * element.scaleFactor);
    return box;
}

// The ink of every non-empty line, placed the way the text draws them.
Box TextBox(const rk::UiElement& element, const rk::Text& text, const rk::Font& font)
{
    const std::vector<rk::TextLine> lines = text.Lines();
    std::vector<float> widths;
    std::vector<float> heights;
    for (const rk::TextLine& line : lines)
    {
        // Runs of one line may differ in size: their widths add up, while the tallest sets the
        // height, so sizes 30 and 50 give 50.
        float width = 0.0f;
        float height = 0.0f;
        for (const rk::TextRun& run : line)
        {
            width += font.Measure(run.text, run.size);
            height = std::max(height, run.size);
        }
        widths.push_back(width);
        // A line without runs takes the text's own font size, so it still has a height when the
        // lines are placed.
        heights.push_back(height > 0.0f ? height : text.fontSize);
    }
    const std::vector<glm::vec2> origins =
        text.LineOrigins(element.layout.size, widths, heights, font.Ascent(1.0f), font.Descent(1.0f));
    Box box;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // Skipped only now, after the line's height has counted in the origins. If no line has any
        // width the box stays empty, and Gather drops the text.
        if (widths[i] <= 0.0f)
            continue;
        // The four corners of the line's ink: the origin or the full width across, descent or
        // ascent upwards.
        for (const float dx : {0.0f, widths[i]})
            for (const float dy : {font.Descent(heights[i]), font.Ascent(heights[i])})
                box.Add(PixelOf(element, origins[i] + glm::vec2(dx, dy)));
    }
    return box;
}

// Text is tested first, so a label stays Text even if a button tints it. A button counts only when
// it is enabled, sits on the graphic's own object and targets this very graphic; otherwise the
// graphic is an Image.
ShownControl::Kind KindOf(const rk::Graphic& graphic)
{
    if (dynamic_cast<const rk::Text*>(&graphic))
        return ShownControl::Kind::Text;
    const auto* button = graphic.gameObject()->GetComponent<rk::Button>();
    const bool tinted = button && button->enabled() && button->TargetGraphic() == &graphic;
    return tinted ? ShownControl::Kind::Button : ShownControl::Kind::Image;
}

// Compares the last path segment only, unlike IsUnder: "HUD/Coins" is called "Coins" but not
// "HUD".
bool IsCalled(const ShownControl& control, std::string_view name)
{
    const std::size_t slash = control.path.rfind('/');
    return std::string_view(control.path).substr(slash == std::string::npos ? 0 : slash + 1) == name;
}

// Whether a visible graphic is drawn under the object of `drawn[index]` (a see-through button with a
// label still shows the player where to tap).
bool HasVisibleContent(const std::vector<ShownControl>& drawn, const std::vector<bool>& visible,
                       std::size_t index)
{
    // The slash keeps "Menu/Play" from matching itself or "Menu/Play2/Icon".
    const std::string prefix = drawn[index].path + "/";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (visible[i] && drawn[i].path.starts_with(prefix))
            return true;
    return false;
}

// Whether `control` is the topmost graphic at `point`.
bool IsOnTopAt(const std::vector<ShownControl>& shown, const ShownControl& control, glm::vec2 point)
{
    // Found by address, so `control` must be an element of `shown` itself; a copy would not be
    // found, and stepping past the end is undefined.
    const auto self = std::find_if(shown.begin(), shown.end(),
                                   [&](const ShownControl& other) { return &other == &control; });
    // Whatever follows in painter's order lies above, and its whole box counts as cover.
    return std::none_of(std::next(self), shown.end(),
                        [&](const ShownControl& above) { return above.Covers(point); });
}
} // namespace

bool ShownControl::Covers(glm::vec2 point) const
{
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

bool ShownControl::IsUnder(std::string_view name) const
{
    // With "HUD/Coins" the segments are [0, 3) and [4, 9); the failed search for a slash is
    // clipped to the length 9, and start 10 ends the loop.
    for (std::size_t start = 0; start <= path.size();)
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (std::string_view(path).substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<ShownControl> ShownControls::Gather(const rk::Font& font)
{
    rk::UiSystem* system = rk::UiSystem::Current();
    if (!system)
        return {};
    rk::UiElementList elements;
    elements.Gather(system->DrawOrder());
    std::vector<ShownControl> drawn;
    std::vector<bool> visible;
    std::vector<const rk::Canvas*> canvases;
    for (const rk::UiElement& element : elements.Elements())
    {
        const rk::Graphic& graphic = *element.graphic;
        const auto* text = dynamic_cast<const rk::Text*>(&graphic);
        const Box box = text ? TextBox(element, *text, font) : RectBox(element);
        // Skipped before either vector grows, so `drawn` and `visible` keep matching indexes.
        if (box.IsEmpty())
            continue;
        drawn.push_back({PathOf(*graphic.gameObject()), KindOf(graphic), graphic.raycastTarget, box.min,
                         box.max, element.scaleFactor, &graphic, element.canvas,
                         OrderOf(canvases, element.canvas)});
        // Only noted here: a faded button may stay because of what is under it, which may not have
        // been read yet. Hence the second pass.
        visible.push_back(graphic.DrawColor().a >= kVisibleAlpha);
    }
    std::vector<ShownControl> shown;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (visible[i] ||
            (drawn[i].kind == ShownControl::Kind::Button && HasVisibleContent(drawn, visible, i)))
            shown.push_back(drawn[i]);
    return shown;
}

glm::vec2 ShownControls::SharedSize(const ShownControl& a, const ShownControl& b)
{
    // A gap gives a negative number: spans 0 to 10 and 8 to 20 share 2, spans 0 to 10 and 13 to 20
    // give -3. Either axis without overlap zeroes both.
    const glm::vec2 shared = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    return shared.x > 0.0f && shared.y > 0.0f ? shared : glm::vec2(0.0f);
}

std::optional<ShownControl> ShownControls::BoxOf(const std::vector<ShownControl>& shown,
                                                 std::string_view name)
{
    std::optional<ShownControl> box;
    for (const ShownControl& control : shown)
    {
        if (!control.IsUnder(name))
            continue;
        if (!box)
        {
            // The first match lends the merged box its path, kind, scale factor and canvas; later
            // ones only widen the corners.
            box = control;
            continue;
        }
        box->min = glm::min(box->min, control.min);
        box->max = glm::max(box->max, control.max);
    }
    return box;
}

std::optional<glm::vec2> ShownControls::UncoveredPoint(const std::vector<ShownControl>& shown,
                                                       std::string_view name)
{
    const auto control =
        std::find_if(shown.begin(), shown.end(), [&](const ShownControl& c) { return IsCalled(c, name); });
    if (control == shown.end())
        return std::nullopt;
    const glm::vec2 centre = (control->min + control->max) * 0.5f;
    const glm::vec2 size = control->max - control->min;
    std::optional<glm::vec2> best;
    for (int i = 0; i <= kGridSteps; ++i)
    {
        for (int j = 0; j <= kGridSteps; ++j)
        {
            // Both loops include their end, giving 25 x 25 points. The fraction runs from 0 to 1
            // and is squeezed to 0.12 to 0.88, so a box 100 pixels wide is sampled from 12 to 88.
            // Step 12 is the exact centre.
            const glm::vec2 fraction = glm::vec2(i, j) / static_cast<float>(kGridSteps);
            const glm::vec2 point =
                control->min + size * glm::mix(glm::vec2(kGridInset), glm::vec2(1.0f - kGridInset), fraction);
            // The cheap distance test spares the scan over the graphics above. Being strict, it
            // keeps the first of equally near points.
            const bool nearer = !best || glm::distance(point, centre) < glm::distance(*best, centre);
            if (nearer && IsOnTopAt(shown, *control, point))
                best = point;
        }
    }
    return best;
}
