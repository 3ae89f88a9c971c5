#pragma once
// What the player sees of a world position: where it appears on the screen of the main camera.

#include <glm/glm.hpp>

#include <optional>

// Projects world positions through the current main camera.
class ScreenView
{
public:
    // Pixel position (from the bottom-left) of `i_World`, or none when it lies behind the camera.
    static std::optional<glm::vec2> Project(const glm::vec3& i_World);
    // Screen width in pixels.
    static float Width();
    // Screen height in pixels.
    static float Height();
};
