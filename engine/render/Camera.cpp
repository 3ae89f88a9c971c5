#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace rk
{
namespace
{

glm::vec2 ScreenSize()
{
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace

Camera* Camera::main()
{
    return RenderRegistry::Current().MainCamera();
}

// Scenes are authored with +Z forward and +X right; mirroring Z turns that into the renderer's
// right-handed eye space that looks down -Z. Scale is left out so a scaled parent cannot squash the view.
CameraView Camera::View() const
{
    const Transform* t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
    return CameraView(view, fieldOfView, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return View().WorldToScreen(world, ScreenSize());
}

CameraView::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const
{
    return View().ScreenPointToRay(screen, ScreenSize());
}

void Camera::OnEnable()
{
    RenderRegistry::Current().Cameras().Add(this);
}

void Camera::OnDisable()
{
    RenderRegistry::Current().Cameras().Remove(this);
}

void Camera::DescribeFields(Fields<Camera>& fields)
{
    fields("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
        "farClipPlane", &Camera::farClipPlane)("sky", &Camera::sky);
}

} // namespace rk
