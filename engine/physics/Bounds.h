#pragma once
// An axis-aligned box in world space.

#include <glm/glm.hpp>

namespace rk
{

// World-space box given by its corners.
struct Bounds
{
    // Lowest corner.
    glm::vec3 min{0.f};
    // Highest corner.
    glm::vec3 max{0.f};

    // Middle of the box.
    glm::vec3 center() const { return (min + max) * 0.5f; }
    // Full extent along each axis.
    glm::vec3 size() const { return max - min; }
    // Whether `point` lies inside or on the box.
    bool Contains(const glm::vec3& point) const
    {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }
};

} // namespace rk
