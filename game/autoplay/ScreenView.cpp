#include "game/autoplay/ScreenView.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

std::optional<glm::vec2> ScreenView::Project(const glm::vec3& i_World)
{
    const rk::Camera* camera = rk::Camera::main();
    if (!camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(i_World);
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
