#pragma once
// The rectangle of a UI object: anchors in its parent's rectangle, a pivot, a position and a size.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec2.hpp>

#include <array>

namespace rk
{

class Canvas;

// On every UI object. Scale and z rotation come from the object's own Transform, so transform tweens
// animate UI. Every value is computed fresh from the hierarchy.
class RectTransform : public Component
{
public:
    // Lower-left anchor as a fraction of the parent's rectangle.
    glm::vec2 anchorMin{0.5f, 0.5f};
    // Upper-right anchor as a fraction of the parent's rectangle.
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point the rectangle is placed, scaled and turned by, as a fraction of its size.
    glm::vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor reference point, in parent units.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // The size beyond the span between the anchors.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Actual size: sizeDelta plus the anchor span of the parent's size.
    glm::vec2 Size() const;
    // Sets sizeDelta so that Size() becomes `size`.
    void SetSize(glm::vec2 size);
    // The pivot relative to the parent's pivot, in parent units before the parent's scale.
    glm::vec2 LocalPosition() const;
    // Moves the pivot to `position` relative to the parent's pivot.
    void SetLocalPosition(glm::vec2 position);
    // The pivot in canvas units, after every ancestor's scale and rotation.
    glm::vec2 WorldPosition() const;
    // Moves the pivot to a canvas point (ignored while an ancestor is scaled to nothing).
    void SetWorldPosition(glm::vec2 position);
    // The product of the scales from the canvas down to this object.
    glm::vec2 WorldScale() const;
    // Whether a canvas point lies inside the rectangle (never while scaled to nothing).
    bool ContainsWorldPoint(glm::vec2 canvasPoint) const;
    // Corners bottom-left, top-left, top-right, bottom-right in canvas units.
    std::array<glm::vec2, 4> WorldCorners() const;
    // The rect transform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The topmost canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;

    // The full layout of this rectangle on its canvas, computed from the hierarchy.
    RectLayout Layout() const;
    // The layout of this rectangle inside a parent laid out as `parent`.
    RectLayout LayoutIn(const RectLayout& parent) const;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<RectTransform>& fields);

private:
    // The layout this rectangle is placed in: the parent's, the canvas area, or an empty one.
    RectLayout ParentLayout() const;
    // The pivot relative to the parent's pivot for a parent of `parentSize` with `parentPivot`.
    glm::vec2 LocalPositionIn(glm::vec2 parentSize, glm::vec2 parentPivot) const;
};

} // namespace rk
