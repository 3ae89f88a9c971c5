#pragma once
// Where one UI rectangle lies on its canvas: the result of laying out a rect transform.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>

namespace rk
{

// A laid-out rectangle: its own frame (origin at the pivot, canvas units before its scale) mapped onto
// the canvas by an affine matrix carrying every ancestor's scale and rotation.
struct RectLayout
{
    // From the rectangle's frame to canvas units (bottom-left origin, y up).
    glm::mat3 toCanvas{1.0f};
    // Width and height in the rectangle's own units.
    glm::vec2 size{0.0f, 0.0f};
    // The pivot as a fraction of the size.
    glm::vec2 pivot{0.5f, 0.5f};

    // Canvas point of the rectangle point at `normalized` (0,0 bottom-left .. 1,1 top-right).
    glm::vec2 PointAt(glm::vec2 normalized) const;
    // Canvas point of `local`, a point of the rectangle's frame (origin at the pivot).
    glm::vec2 ToCanvas(glm::vec2 local) const;
    // The canvas point of the pivot.
    glm::vec2 PivotPosition() const;
    // Length of the frame's axes on the canvas (the product of every scale on the way).
    glm::vec2 Scale() const;
    // Rotation of the frame on the canvas, degrees counter-clockwise.
    float RotationDegrees() const;
    // Corners bottom-left, top-left, top-right, bottom-right in canvas units.
    std::array<glm::vec2, 4> Corners() const;
    // Where `canvasPoint` falls in the rectangle (0..1 inside); nothing useful when the scale is 0.
    glm::vec2 NormalizedPoint(glm::vec2 canvasPoint) const;
    // Whether `canvasPoint` lies inside; never for a rectangle scaled to nothing.
    bool Contains(glm::vec2 canvasPoint) const;
    // The layout of a child whose pivot sits at `localPosition` of this frame, turned by `degrees` and
    // scaled by `scale`.
    RectLayout Child(glm::vec2 localPosition, float degrees, glm::vec2 scale, glm::vec2 childSize,
                     glm::vec2 childPivot) const;
};

} // namespace rk
