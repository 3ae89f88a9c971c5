#pragma once
// The eye the scene is rendered from: a perspective lens on its object's transform.

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/SkyGradient.h"
#include "engine/scene/Fields.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rk
{

// A perspective camera looking along its object's forward (+Z) axis with its up (+Y) axis up.
class Camera : public Component
{
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Distance of the near clipping plane.
    float nearClipPlane = 0.3f;
    // Distance of the far clipping plane.
    float farClipPlane = 1000.0f;
    // Background drawn where no object is.
    SkyGradient sky;

    // The camera the frame is drawn from: the first enabled one tagged "MainCamera", else the first
    // enabled one (first in the order they were enabled); null when there is none.
    static Camera* main();

    // The view of this camera as the renderer takes it.
    CameraView View() const;
    // Pixel position (from the bottom-left) and depth of `world` on the current screen.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray through the pixel `screen` (from the bottom-left) of the current screen.
    CameraView::Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Joins the world's render registry.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Camera>& fields);
};

} // namespace rk
