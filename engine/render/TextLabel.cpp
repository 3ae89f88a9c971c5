/*
 * Places a line of text and hands it to the render queue. Draw first turns the anchor into a
 * pixel, then moves from that pixel to the start of the baseline according to the measured text
 * and the alignments. Pixels count upwards from the bottom-left throughout. Enabling and disabling
 * the component adds it to and removes it from the current render registry.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

namespace rk
{
namespace
{

// Fraction of the text's width that lies left of the anchor: a 200 pixel text moves left by 0, 100
// or 200. The return after the switch covers values outside the enumerators.
float AlignmentShare(TextLabel::Alignment alignment)
{
    switch (alignment)
    {
    case TextLabel::Alignment::Left:
        return 0.0f;
    case TextLabel::Alignment::Center:
        return 0.5f;
    case TextLabel::Alignment::Right:
        return 1.0f;
    }
    return 0.5f;
}

} // namespace

std::optional<glm::vec2> TextLabel::AnchorPixel(const glm::vec2& viewport, const CameraView* camera) const
{
    if (anchor == Anchor::Screen)
    {
        // On a 1920 x 1080 viewport, (0.5, 0.5) becomes (960, 540). No camera is needed on this
        // path.
        return screenPosition * viewport;
    }
    if (!camera)
    {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreen(transform()->position() + worldOffset, viewport);
    // A point behind the eye projects mirrored onto the screen; such a label is not shown.
    if (screen.z <= 0.0f)
    {
        return std::nullopt;
    }
    return glm::vec2(screen);
}

glm::vec2 TextLabel::BaselineOrigin(const RenderQueue& queue, const glm::vec2& anchorPixel) const
{
    const float width = queue.MeasureText(text, fontSize);
    float baseline = anchorPixel.y;
    // Without a font there are no metrics, so the baseline stays on the anchor whatever the
    // vertical alignment.
    if (const auto& font = queue.TextFont())
    {
        const float ascent = font->Ascent(fontSize);
        const float descent = font->Descent(fontSize);
        // Descent counts as a negative height below the baseline. With ascent 36 and descent -12,
        // Top lowers the baseline by 36, Middle lowers it by 12 and Bottom raises it by 12.
        switch (verticalAlignment)
        {
        case VerticalAlignment::Top:
            baseline -= ascent;
            break;
        case VerticalAlignment::Middle:
            baseline -= (ascent + descent) * 0.5f;
            break;
        case VerticalAlignment::Baseline:
            break;
        case VerticalAlignment::Bottom:
            baseline -= descent;
            break;
        }
    }
    return {anchorPixel.x - width * AlignmentShare(alignment), baseline};
}

void TextLabel::Draw(RenderQueue& queue, const glm::vec2& viewport, const CameraView* camera) const
{
    if (text.empty())
    {
        return;
    }
    const std::optional<glm::vec2> at = AnchorPixel(viewport, camera);
    if (!at)
    {
        return;
    }
    queue.DrawText(text, BaselineOrigin(queue, *at), fontSize, color, {outlineColor, outlineWidth});
}

void TextLabel::OnEnable()
{
    RenderRegistry::Current().Labels().Add(this);
}

// Undoes OnEnable, which registered this object's bare address; the same registry has to be
// current in both calls for the entry to be found.
void TextLabel::OnDisable()
{
    RenderRegistry::Current().Labels().Remove(this);
}

void TextLabel::DescribeFields(Fields<TextLabel>& fields)
{
    fields("text", &TextLabel::text)("fontSize", &TextLabel::fontSize)("color", &TextLabel::color)(
        "outlineColor", &TextLabel::outlineColor)("outlineWidth", &TextLabel::outlineWidth)(
        "anchor", &TextLabel::anchor)("screenPosition", &TextLabel::screenPosition)("worldOffset",
                                                                                    &TextLabel::worldOffset)(
        "alignment", &TextLabel::alignment)("verticalAlignment", &TextLabel::verticalAlignment);
}

} // namespace rk
