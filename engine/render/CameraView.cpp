/*
 * Moves points between world space and pixels through the view matrix and a projection rebuilt on
 * each call, so both directions agree only when given the same viewport.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace rk
{

CameraView::CameraView(const glm::mat4& view, float fieldOfViewDegrees, float nearPlane, float farPlane)
    : m_View(view), m_FieldOfView(fieldOfViewDegrees), m_Near(nearPlane), m_Far(farPlane)
{
}

CameraView CameraView::LookAt(const glm::vec3& eye, const glm::vec3& target, float fieldOfViewDegrees)
{
    return CameraView(glm::lookAt(eye, target, glm::vec3(0, 1, 0)), fieldOfViewDegrees, 0.3f, 1000.0f);
}

glm::mat4 CameraView::Projection(float aspect) const
{
    // A viewport of 0 by 0 gives a NaN aspect, which fails this comparison too and falls back to
    // 1.
    return glm::perspective(glm::radians(m_FieldOfView), aspect > 0.0f ? aspect : 1.0f, m_Near, m_Far);
}

glm::vec3 CameraView::Position() const
{
    return glm::vec3(glm::inverse(m_View)[3]);
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world, const glm::vec2& viewport) const
{
    const glm::vec4 eye = m_View * glm::vec4(world, 1.0f);
    const glm::vec4 clip = Projection(viewport.x / viewport.y) * eye;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels: 0 on an 800 wide viewport gives 400. The eye looks down -Z, so
    // negating z makes depth positive in front.
    return {(ndc * 0.5f + 0.5f) * viewport, -eye.z};
}

CameraView::Ray CameraView::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& viewport) const
{
    const glm::mat4 inverse = glm::inverse(Projection(viewport.x / viewport.y) * m_View);
    const glm::vec2 ndc = screen / viewport * 2.0f - 1.0f;
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves w other than 1, so both points need this divide before they
    // are subtracted.
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    return {origin, glm::normalize(end - origin)};
}

} // namespace rk
