#pragma once
// Spins its object at a steady rate about its own axes, every frame.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

#include <glm/vec3.hpp>

// Turns by RotationVector x Speed degrees per second, once per frame.
class SimpleRotatorV2 : public rk::Component
{
public:
    // Multiplier of RotationVector.
    float Speed = 1.f;
    // Degrees per second about each of the object's own axes, before Speed.
    glm::vec3 RotationVector{0.f};

    // Turns by this frame's share.
    void Update() override;

    // The rotator's serialised fields.
    static void DescribeFields(rk::Fields<SimpleRotatorV2>& f);
};
