/*
 * Works out a UI rectangle from its anchors, pivot, offset and size, together with the scale and z
 * rotation of the object's Transform. Layout asks for the parent's layout, which recurses up the
 * hierarchy until a root canvas, or an empty layout, ends it. Nothing is cached, so each query
 * walks the ancestors again and sees their latest values. The setters invert the same formulas and
 * change only sizeDelta or anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace rk
{

namespace
{
// The z turn of the object's own rotation, in degrees; the common unrotated case skips the trigonometry.
float OwnRotationDegrees(const Transform& transform)
{
    const glm::quat q = transform.localRotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
        return 0.0f;
    return transform.localEulerAngles().z;
}

glm::vec2 OwnScale(const Transform& transform)
{
    return glm::vec2(transform.localScale());
}

// A canvas nested below another yields null, so its rectangle is laid out by its anchors like any
// other.
const Canvas* RootCanvasOn(const GameObject& object)
{
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRoot() ? canvas : nullptr;
}
} // namespace

glm::vec2 RectTransform::Size() const
{
    return Layout().size;
}

void RectTransform::SetSize(glm::vec2 size)
{
    const glm::vec2 parentSize = ParentLayout().size;
    // In a parent 200 wide with anchors at 0 and 1, a width of 150 stores -50.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

glm::vec2 RectTransform::LocalPosition() const
{
    const RectLayout parent = ParentLayout();
    return LocalPositionIn(parent.size, parent.pivot);
}

void RectTransform::SetLocalPosition(glm::vec2 position)
{
    const RectLayout parent = ParentLayout();
    // The offset enters the local position unscaled, so adding the difference lands exactly on the
    // target.
    anchoredPosition += position - LocalPositionIn(parent.size, parent.pivot);
}

glm::vec2 RectTransform::WorldPosition() const
{
    return Layout().PivotPosition();
}

void RectTransform::SetWorldPosition(glm::vec2 position)
{
    const RectLayout parent = ParentLayout();
    const glm::mat2 linear(glm::vec2(parent.toCanvas[0]), glm::vec2(parent.toCanvas[1]));
    if (std::abs(glm::determinant(linear)) < 1e-12f)
        return;
    // Undoing the parent's translation, then its rotation and scale, turns the canvas point into
    // parent units.
    SetLocalPosition(glm::inverse(linear) * (position - parent.PivotPosition()));
}

glm::vec2 RectTransform::WorldScale() const
{
    return Layout().Scale();
}

bool RectTransform::ContainsWorldPoint(glm::vec2 canvasPoint) const
{
    return Layout().Contains(canvasPoint);
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const
{
    return Layout().Corners();
}

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas; the last one found is the topmost.
    for (GameObject* object = gameObject(); object; object = object->parent())
        if (Canvas* canvas = object->GetComponent<Canvas>())
            root = canvas;
    return root;
}

RectLayout RectTransform::Layout() const
{
    return LayoutIn(ParentLayout());
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const
{
    const Transform& own = *transform();
    // The rectangle of a root canvas is the canvas itself, whatever its anchors say.
    if (const Canvas* canvas = RootCanvasOn(*gameObject()))
    {
        const RectLayout area = canvas->Area();
        // The area's pivot is its bottom-left corner, so pivot times size puts this rectangle
        // exactly over the canvas before its own turn and scale.
        return area.Child(pivot * area.size, OwnRotationDegrees(own), OwnScale(own), area.size, pivot);
    }
    const glm::vec2 size = sizeDelta + (anchorMax - anchorMin) * parent.size;
    return parent.Child(LocalPositionIn(parent.size, parent.pivot), OwnRotationDegrees(own), OwnScale(own),
                        size, pivot);
}

RectLayout RectTransform::ParentLayout() const
{
    // Objects without a rectangle between two UI objects pass their parent's rectangle through.
    for (GameObject* above = gameObject()->parent(); above; above = above->parent())
    {
        // The rectangle is checked before the canvas, so an object with both passes on its own
        // scale and rotation too.
        if (const RectTransform* rect = above->GetComponent<RectTransform>())
            return rect->Layout();
        if (const Canvas* canvas = above->GetComponent<Canvas>())
            return canvas->Area();
    }
    // A zero size makes the anchors contribute nothing; only anchoredPosition and sizeDelta count.
    return {glm::mat3(1.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
}

glm::vec2 RectTransform::LocalPositionIn(glm::vec2 parentSize, glm::vec2 parentPivot) const
{
    // The pivot picks a point within the anchor span. With both anchors at 1, a parent 200 wide
    // with pivot 0.5 and an offset of -10, the result is 0.5 * 200 - 10 = 90.
    const glm::vec2 anchorReference = anchorMin + (anchorMax - anchorMin) * pivot;
    return (anchorReference - parentPivot) * parentSize + anchoredPosition;
}

void RectTransform::DescribeFields(Fields<RectTransform>& fields)
{
    fields("anchorMin", &RectTransform::anchorMin)("anchorMax",
                                                   &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
        "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace rk
