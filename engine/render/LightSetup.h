#pragma once
// The scene's lighting: one directional light (the sun) plus a uniform ambient term.

#include <glm/vec3.hpp>

namespace rk
{

// Light for one frame.
struct LightSetup
{
    // Direction the light travels in world space (from the sun towards the ground); need not be unit.
    glm::vec3 direction{-0.35f, -1.0f, 0.45f};
    // Colour of the directional light.
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    // Multiplier of the directional light.
    float intensity = 0.85f;
    // Uniform light reaching every surface.
    glm::vec3 ambient{0.45f, 0.48f, 0.55f};
    // Whether the directional light casts shadows.
    bool shadows = true;
    // How much of the directional light a shadow takes away (0 none, 1 all).
    float shadowStrength = 0.7f;
    // Shadows are drawn out to this distance from the camera.
    float shadowDistance = 60.0f;
};

} // namespace rk
