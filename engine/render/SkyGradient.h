#pragma once
// The background behind the scene: a vertical colour gradient seen through the camera.

#include "engine/scene/Fields.h"

#include <glm/vec3.hpp>

namespace rk
{

// Sky colours by elevation of the view ray, and the distance fog that blends far objects into it.
struct SkyGradient
{
    // Colour straight up.
    glm::vec3 top{0.33f, 0.62f, 0.95f};
    // Colour at the horizon.
    glm::vec3 horizon{0.80f, 0.91f, 1.00f};
    // Colour straight down (seen below the horizon where nothing is drawn).
    glm::vec3 bottom{0.62f, 0.72f, 0.82f};
    // Distance where fog starts to tint objects towards the horizon colour.
    float fogStart = 60.0f;
    // Distance where objects take the horizon colour completely.
    float fogEnd = 160.0f;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<SkyGradient>& fields)
    {
        fields("top", &SkyGradient::top)("horizon", &SkyGradient::horizon)("bottom", &SkyGradient::bottom)(
            "fogStart", &SkyGradient::fogStart)("fogEnd", &SkyGradient::fogEnd);
    }
};

} // namespace rk
