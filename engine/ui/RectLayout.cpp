/*
 * Converts points between a rectangle's own frame and the canvas, and chains frames from parent to
 * child. Points go out through the affine matrix and come back through the inverse of its 2x2
 * part, after the pivot position is subtracted. Hit tests use that way back, so they also work on
 * rotated and scaled rectangles.
 */
#include "engine/ui/RectLayout.h"

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace rk
{

namespace
{
// Below this the frame has collapsed (a scale of 0 somewhere above): nothing can be inside it.
constexpr float kDegenerateDeterminant = 1e-12f;

// Drops the translation, leaving only the rotation and scale columns.
glm::mat2 Linear(const glm::mat3& m)
{
    return glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
}
} // namespace

glm::vec2 RectLayout::ToCanvas(glm::vec2 local) const
{
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f));
}

glm::vec2 RectLayout::PointAt(glm::vec2 normalized) const
{
    return ToCanvas((normalized - pivot) * size);
}

glm::vec2 RectLayout::PivotPosition() const
{
    return glm::vec2(toCanvas[2]);
}

glm::vec2 RectLayout::Scale() const
{
    return {glm::length(glm::vec2(toCanvas[0])), glm::length(glm::vec2(toCanvas[1]))};
}

float RectLayout::RotationDegrees() const
{
    return glm::degrees(std::atan2(toCanvas[0].y, toCanvas[0].x));
}

std::array<glm::vec2, 4> RectLayout::Corners() const
{
    return {PointAt({0.0f, 0.0f}), PointAt({0.0f, 1.0f}), PointAt({1.0f, 1.0f}), PointAt({1.0f, 0.0f})};
}

glm::vec2 RectLayout::NormalizedPoint(glm::vec2 canvasPoint) const
{
    const glm::mat2 linear = Linear(toCanvas);
    // A collapsed frame has no inverse; -1 on both axes lies outside 0..1, so Contains reports a
    // miss.
    if (std::abs(glm::determinant(linear)) < kDegenerateDeterminant)
        return glm::vec2(-1.0f);
    const glm::vec2 local = glm::inverse(linear) * (canvasPoint - PivotPosition());
    const glm::vec2 safeSize = glm::max(size, glm::vec2(1e-6f));
    return local / safeSize + pivot;
}

bool RectLayout::Contains(glm::vec2 canvasPoint) const
{
    // Without this test, the pivot point of an empty rectangle would normalise to the pivot itself
    // and could count as inside.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return false;
    const glm::vec2 p = NormalizedPoint(canvasPoint);
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}

RectLayout RectLayout::Child(glm::vec2 localPosition, float degrees, glm::vec2 scale, glm::vec2 childSize,
                             glm::vec2 childPivot) const
{
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The columns scale first, then rotate, then move to the local position. The child's size
    // stays unscaled, because the matrix already carries the scale.
    const glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0.0f),
                          glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(localPosition, 1.0f));
    return {toCanvas * local, childSize, childPivot};
}

} // namespace rk
