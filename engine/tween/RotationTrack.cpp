/*
 * Turns eased progress into a rotation passed to the setter. Capture must run before Apply: it
 * reads the start rotation and derives the turn from it. Apply computes each pose from that start
 * rather than from the previous pose, so rounding errors do not pile up. The loop offset adds
 * whole cycles, so later loops carry the turn further.
 */
#include "engine/tween/RotationTrack.h"

#include "engine/core/Transform.h"

#include <utility>

namespace rk
{

RotationTrack::RotationTrack(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                             glm::vec3 endEuler, RotateMode mode)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndEuler(endEuler), m_Mode(mode)
{
}

RotationTrack::RotationTrack(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                             std::function<glm::quat()> endRotation)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndRotation(std::move(endRotation))
{
}

void RotationTrack::Capture(bool relative)
{
    m_Start = m_Getter();
    m_StartEuler = Transform::QuatToEuler(m_Start);
    if (m_Mode == RotateMode::WorldAxisAdd || m_Mode == RotateMode::LocalAxisAdd)
        return;
    const glm::vec3 endEuler = relative ? m_StartEuler + m_EndEuler : m_EndEuler;
    m_EulerChange = endEuler - m_StartEuler;
    const glm::quat end = m_EndRotation ? m_EndRotation() : Transform::EulerToQuat(endEuler);
    // The turn from start to end as one axis and angle, so any fraction (or multiple) of it is exact.
    glm::quat delta = glm::normalize(end * glm::inverse(m_Start));
    // A quaternion and its negation are the same rotation. A non-negative w selects the shorter
    // way round, so 270 degrees becomes 90 degrees in the opposite direction.
    if (delta.w < 0.f)
        delta = -delta;
    m_Angle = glm::angle(delta);
    m_Axis = m_Angle > 1e-6f ? glm::axis(delta) : glm::vec3(0.f, 0.f, 1.f);
}

void RotationTrack::Apply(float eased, int loopOffset)
{
    const float progress = static_cast<float>(loopOffset) + eased;
    switch (m_Mode)
    {
    case RotateMode::Fast:
        m_Setter(glm::angleAxis(m_Angle * progress, m_Axis) * m_Start);
        return;
    case RotateMode::FastBeyond360:
        // Scaling Euler angles keeps whole turns that a quaternion would lose: a change of two
        // turns is one full turn at progress 0.5.
        m_Setter(Transform::EulerToQuat(m_StartEuler + m_EulerChange * progress));
        return;
    case RotateMode::WorldAxisAdd:
        m_Setter(Transform::EulerToQuat(m_EndEuler * progress) * m_Start);
        return;
    case RotateMode::LocalAxisAdd:
        // The added turn is on the right, so it acts about the rotated object's own axes; on the
        // left, as above, it acts about the outer ones.
        m_Setter(m_Start * Transform::EulerToQuat(m_EndEuler * progress));
        return;
    }
}

} // namespace rk
