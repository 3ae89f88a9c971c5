#pragma once
// A track that turns a rotation towards Euler angles, in one of the rotate modes.

#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace rk
{

// Rotates a quaternion property; the end value is given as Euler angles in degrees.
class RotationTrack final : public TweenTrack
{
public:
    // A track over the rotation read by `getter` and written by `setter`.
    RotationTrack(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                  glm::vec3 endEuler, RotateMode mode);
    // A track towards a ready orientation along the shortest path.
    RotationTrack(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                  std::function<glm::quat()> endRotation);

    // Reads the start rotation and prepares the path of the chosen mode.
    void Capture(bool relative) override;
    // Writes the rotation at the given progress.
    void Apply(float eased, int loopOffset) override;

private:
    // Reads the current rotation.
    std::function<glm::quat()> m_Getter;
    // Writes the tweened rotation.
    std::function<void(glm::quat)> m_Setter;
    // The end orientation, for tweens towards a ready rotation; empty for Euler ends.
    std::function<glm::quat()> m_EndRotation;
    // End angles in degrees, or the angles added for the axis-add modes.
    glm::vec3 m_EndEuler{0.f};
    // How the rotation gets from start to end.
    RotateMode m_Mode = RotateMode::Fast;
    // Rotation when the tween started.
    glm::quat m_Start{1.f, 0.f, 0.f, 0.f};
    // The start as Euler angles in degrees.
    glm::vec3 m_StartEuler{0.f};
    // Degrees to turn per axis in FastBeyond360 mode.
    glm::vec3 m_EulerChange{0.f};
    // Axis of the shortest turn from start to end.
    glm::vec3 m_Axis{0.f, 0.f, 1.f};
    // Angle of that turn in radians.
    float m_Angle = 0.f;
};

} // namespace rk
