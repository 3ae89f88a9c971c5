/*
 * Holds an editable list of points and hands it to the render queue as a world-space ribbon. While
 * enabled, the component is listed among the current registry's lines. Submit builds a fresh strip
 * from the fields on each call, so a changed point, width or colour shows in the next submission.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

#include <algorithm>

namespace rk
{

void LineRenderer::SetPositionCount(int count)
{
    // A negative count is treated as 0; growing keeps the existing points, and shrinking drops
    // them from the end.
    m_Positions.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < positionCount() ? m_Positions[static_cast<std::size_t>(index)]
                                                 : glm::vec3(0.0f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position)
{
    if (index >= 0 && index < positionCount())
    {
        m_Positions[static_cast<std::size_t>(index)] = position;
    }
}

void LineRenderer::Submit(RenderQueue& queue) const
{
    // The strip has its own copy of the points, so the conversion below leaves m_Positions in
    // local space for the next call.
    LineStrip strip{m_Positions, startWidth, endWidth, startColor, endColor};
    if (!useWorldSpace)
    {
        const glm::mat4 toWorld = transform()->localToWorldMatrix();
        for (glm::vec3& point : strip.points)
        {
            // The 1 in w makes the matrix's translation apply to the point.
            point = glm::vec3(toWorld * glm::vec4(point, 1.0f));
        }
    }
    queue.SubmitLine(strip);
}

void LineRenderer::OnEnable()
{
    RenderRegistry::Current().Lines().Add(this);
}

void LineRenderer::OnDisable()
{
    RenderRegistry::Current().Lines().Remove(this);
}

void LineRenderer::DescribeFields(Fields<LineRenderer>& fields)
{
    fields("positions", &LineRenderer::m_Positions)("startWidth", &LineRenderer::startWidth)(
        "endWidth", &LineRenderer::endWidth)("startColor", &LineRenderer::startColor)(
        "endColor", &LineRenderer::endColor)("useWorldSpace", &LineRenderer::useWorldSpace);
}

} // namespace rk
