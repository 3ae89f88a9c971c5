#pragma once
// The eye a frame is seen from: a view matrix and a perspective lens.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rk
{

// A perspective camera for one frame; converts between world points and screen pixels.
class CameraView
{
public:
    // A ray in world space.
    struct Ray
    {
        // Start of the ray (on the near plane).
        glm::vec3 origin;
        // Unit direction.
        glm::vec3 direction;
    };

    // A camera at the origin looking down -Z with a 60 degree vertical field of view.
    CameraView() = default;
    // A camera placed by the world-to-camera `view` matrix.
    CameraView(const glm::mat4& view, float fieldOfViewDegrees, float nearPlane, float farPlane);
    // A camera at `eye` looking at `target` with +Y up.
    static CameraView LookAt(const glm::vec3& eye, const glm::vec3& target, float fieldOfViewDegrees = 60.0f);

    // World-to-camera matrix.
    const glm::mat4& View() const { return m_View; }
    // Camera-to-clip matrix for a viewport of the given aspect ratio (width / height).
    glm::mat4 Projection(float aspect) const;
    // Position of the eye in world space.
    glm::vec3 Position() const;
    // Vertical field of view in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    // Distance of the near clipping plane.
    float NearPlane() const { return m_Near; }
    // Distance of the far clipping plane.
    float FarPlane() const { return m_Far; }

    // Pixel position (from the bottom-left, y up) and depth of `world`; z < 0 means behind the camera.
    glm::vec3 WorldToScreen(const glm::vec3& world, const glm::vec2& viewport) const;
    // The ray through the pixel `screen` (from the bottom-left, y up).
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& viewport) const;

private:
    // World-to-camera matrix.
    glm::mat4 m_View{1.0f};
    // Vertical field of view in degrees.
    float m_FieldOfView = 60.0f;
    // Distance of the near clipping plane.
    float m_Near = 0.3f;
    // Distance of the far clipping plane.
    float m_Far = 1000.0f;
};

} // namespace rk
