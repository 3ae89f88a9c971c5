#pragma once
// What the player sees of a world position: where it appears on the screen of the main camera.

#include <glm/glm.hpp>

#include <optional>

namespace rk
{
class Camera;
}

// Projects world positions through the main camera of one frame.
class ScreenView
{
public:
    // The view through the current main camera (looked up once: the search walks the whole scene).
    ScreenView();

    // Pixel position (from the bottom-left) of `i_World`, or none behind the camera or without one.
    std::optional<glm::vec2> Project(const glm::vec3& i_World) const;
    // Screen width in pixels.
    static float Width();
    // Screen height in pixels.
    static float Height();

private:
    // The frame's main camera, or null.
    const rk::Camera* m_Camera = nullptr;
};
