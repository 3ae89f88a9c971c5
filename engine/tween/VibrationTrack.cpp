/*
 * Swings a vector along a path of offsets that begins and ends at zero, so it comes back to its
 * start. The static helpers build such paths for a punch or a shake. Capture must run before
 * Apply: it stores the start value and calls the path builder, and Apply then blends between
 * neighbouring waypoints.
 */
#include "engine/tween/VibrationTrack.h"

#include "engine/core/Random.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rk
{

namespace
{
glm::vec3 RandomDirection()
{
    for (;;)
    {
        const glm::vec3 v = Random::insideUnitSphere();
        const float length = glm::length(v);
        if (length > 1e-3f)
            return v / length;
    }
}

// Turns `direction` by `degrees` about a random axis perpendicular to it.
glm::vec3 TurnRandomly(glm::vec3 direction, float degrees)
{
    // A random direction nearly parallel to the input gives a cross product too short to
    // normalise, so another is drawn.
    glm::vec3 axis{0.f};
    while (glm::length(axis) < 1e-3f)
        axis = glm::cross(direction, RandomDirection());
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * direction;
}
} // namespace

VibrationTrack::VibrationTrack(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                               PathBuilder path)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_BuildPath(std::move(path))
{
}

int VibrationTrack::StepCount(float vibrato, float duration)
{
    // 10 swings per second over 0.25 seconds gives 2.5, rounded to 3. One step would leave only
    // the two zero ends and no movement.
    return std::max(2, static_cast<int>(std::lround(vibrato * duration)));
}

std::vector<glm::vec3> VibrationTrack::PunchPath(glm::vec3 punch, int steps, float elasticity)
{
    const float bounce = std::clamp(elasticity, 0.f, 1.f);
    std::vector<glm::vec3> path{glm::vec3(0.f)};
    for (int i = 0; i < steps - 1; ++i)
    {
        // With 4 steps and elasticity 0.5 the path is punch times 0, 1, -0.375, 0.5, 0.
        const float decay = static_cast<float>(steps - i) / static_cast<float>(steps);
        path.push_back(i == 0 ? punch : (i % 2 == 1 ? -punch * bounce * decay : punch * decay));
    }
    path.emplace_back(0.f);
    return path;
}

std::vector<glm::vec3> VibrationTrack::ShakePath(glm::vec3 strength, int steps, float randomness,
                                                 bool fadeOut)
{
    const float spread = std::clamp(randomness, 0.f, 180.f);
    std::vector<glm::vec3> path{glm::vec3(0.f)};
    glm::vec3 direction = RandomDirection();
    for (int i = 0; i < steps - 1; ++i)
    {
        if (i > 0)
            direction = TurnRandomly(-direction, Random::Range(-spread, spread));
        const float decay = fadeOut ? static_cast<float>(steps - i) / static_cast<float>(steps) : 1.f;
        path.push_back(direction * strength * decay);
    }
    path.emplace_back(0.f);
    return path;
}

void VibrationTrack::Capture(bool /*relative*/)
{
    m_Start = m_Getter();
    m_Path = m_BuildPath();
}

void VibrationTrack::Apply(float eased, int /*loopOffset*/)
{
    if (m_Path.size() < 2)
        return;
    const float segments = static_cast<float>(m_Path.size() - 1);
    const float along = std::clamp(eased, 0.f, 1.f) * segments;
    // At full progress `along` equals the segment count; capping the index keeps index + 1 on the
    // last waypoint, with fraction 1.
    const auto index = std::min(static_cast<std::size_t>(along), m_Path.size() - 2);
    const float fraction = along - static_cast<float>(index);
    m_Setter(m_Start + glm::mix(m_Path[index], m_Path[index + 1], fraction));
}

} // namespace rk
