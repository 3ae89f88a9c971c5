#pragma once
// A track that offsets a vector value along a path of waypoints that starts and ends at zero (punch, shake).

#include "engine/tween/TweenTrack.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace rk
{

// Adds a piecewise-linear offset path to the value captured at the start, so the value returns to it.
class VibrationTrack final : public TweenTrack
{
public:
    // Builds the offset path when the tween starts (a shake draws its random directions then).
    using PathBuilder = std::function<std::vector<glm::vec3>()>;

    // A track over the vector read by `getter` and written by `setter`.
    VibrationTrack(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   PathBuilder path);

    // Offsets of a punch: out by `punch`, back past the start by `elasticity`, dying out over `steps` swings.
    static std::vector<glm::vec3> PunchPath(glm::vec3 punch, int steps, float elasticity);
    // Offsets of a shake: `steps` random directions at most `randomness` degrees off a reversal of the last,
    // scaled by `strength` per axis and fading to nothing when `fadeOut` is set. Draws from rk::Random.
    static std::vector<glm::vec3> ShakePath(glm::vec3 strength, int steps, float randomness, bool fadeOut);
    // Number of swings for a vibrato (swings per second) over a duration; never fewer than two.
    static int StepCount(float vibrato, float duration);

    // Reads the start value and builds the path; relative mode has no meaning for an offset path.
    void Capture(bool relative) override;
    // Writes start + the path's offset at the eased progress (clamped to the path).
    void Apply(float eased, int loopOffset) override;

private:
    // Reads the current value.
    std::function<glm::vec3()> m_Getter;
    // Writes the shaken value.
    std::function<void(glm::vec3)> m_Setter;
    // Makes the offset path when the tween starts.
    PathBuilder m_BuildPath;
    // Value when the tween started.
    glm::vec3 m_Start{0.f};
    // Offsets from the start, evenly spaced over the cycle.
    std::vector<glm::vec3> m_Path;
};

} // namespace rk
