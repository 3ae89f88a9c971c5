#pragma once
// Base of every visible UI element: a colour, a hit-test switch and a draw hook.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec4.hpp>

namespace rk
{

class UiPainter;

// A drawn UI element on an object with a RectTransform.
class Graphic : public Component
{
public:
    // Base colour (tinted by a button's colour block when one targets this graphic).
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether the pointer can hit this graphic.
    bool raycastTarget = true;

    // Sets the base colour.
    void SetColor(glm::vec4 value) { color = value; }
    // The base colour.
    glm::vec4 Color() const { return color; }
    // Sets the base colour's alpha only.
    void SetAlpha(float alpha) { color.a = alpha; }
    // Multiplier a selectable applies on top of the colour (white: none).
    void SetTint(glm::vec4 tint) { m_Tint = tint; }
    // The current tint.
    glm::vec4 Tint() const { return m_Tint; }
    // The colour actually drawn: colour times tint.
    glm::vec4 DrawColor() const { return color * m_Tint; }

    // Adds the graphic's quads for a rectangle laid out as `layout`.
    virtual void Draw(UiPainter& painter, const RectLayout& layout) const = 0;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<Graphic>& fields);

private:
    // Multiplier set by a selectable's colour block.
    glm::vec4 m_Tint{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace rk
