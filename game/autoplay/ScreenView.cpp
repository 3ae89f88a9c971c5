/*
 * Maps world positions to pixels through the camera found at construction, which must outlive the
 * view.
 */
#include "game/autoplay/ScreenView.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

ScreenView::ScreenView() : m_Camera(rk::Camera::main()) {}

std::optional<glm::vec2> ScreenView::Project(const glm::vec3& i_World) const
{
    if (!m_Camera)
        return std::nullopt;
    const glm::vec3 screen = m_Camera->WorldToScreenPoint(i_World);
    // At zero depth or behind the camera, x and y mark no visible spot.
    if (screen.z <= 0.f)
        return std::nullopt;
    return glm::vec2(screen.x, screen.y);
}

float ScreenView::Width()
{
    return static_cast<float>(rk::Screen::width());
}

float ScreenView::Height()
{
    return static_cast<float>(rk::Screen::height());
}
