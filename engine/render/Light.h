#pragma once
// The scene's sun: a directional light along its object's forward axis, plus the ambient light.

#include "engine/core/Component.h"
#include "engine/render/LightSetup.h"
#include "engine/scene/Fields.h"

#include <glm/vec3.hpp>

namespace rk
{

// A directional light; the first one enabled lights the frame.
class Light : public Component
{
public:
    // Colour of the light.
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    // Multiplier of the light.
    float intensity = 0.85f;
    // Light reaching every surface regardless of direction.
    glm::vec3 ambientColor{0.45f, 0.48f, 0.55f};
    // Whether the light casts shadows.
    bool shadows = true;
    // How dark shadows are (0 none, 1 black but for the ambient light).
    float shadowStrength = 0.7f;
    // Shadows are drawn out to this distance from the camera.
    float shadowDistance = 60.0f;

    // The lighting this component gives the frame.
    LightSetup Setup() const;
    // Joins the world's render registry.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Light>& fields);
};

} // namespace rk
