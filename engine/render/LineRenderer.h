#pragma once
// A polyline on its object, drawn as a camera-facing ribbon (the ball's trail, aim guides).

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace rk
{

class RenderQueue;

// Points with a width and colour that run from the first point to the last.
class LineRenderer : public Component
{
public:
    // Width at the first point, in world units.
    float startWidth = 0.1f;
    // Width at the last point.
    float endWidth = 0.1f;
    // Colour at the first point.
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour at the last point.
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Points are world positions (true) or positions in the object's space (false).
    bool useWorldSpace = true;

    // Number of points.
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    // Resizes the point list; new points start at the origin.
    void SetPositionCount(int count);
    // The point at `index` (the origin for an index out of range).
    glm::vec3 GetPosition(int index) const;
    // Moves the point at `index`; an index out of range is ignored.
    void SetPosition(int index, const glm::vec3& position);
    // Replaces every point.
    void SetPositions(const std::vector<glm::vec3>& positions) { m_Positions = positions; }
    // Sets both end widths.
    void SetWidth(float width) { startWidth = endWidth = width; }
    // Sets both end colours.
    void SetColor(const glm::vec4& color) { startColor = endColor = color; }

    // Adds the ribbon to `queue` with its points in world space.
    void Submit(RenderQueue& queue) const;
    // Joins the world's render registry.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<LineRenderer>& fields);

private:
    // Points of the line, in world space or the object's local space per useWorldSpace.
    std::vector<glm::vec3> m_Positions;
};

} // namespace rk
