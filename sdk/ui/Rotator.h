#pragma once
// Turns its object by fixed Euler angles about its own axes, from wherever it is.

#include "sdk/core/eExecutionOrder.h"
#include "sdk/ui/AnimatorBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace QuorvelSDKSlim
{

// A rotation tween adding FinalLocalRotation about the object's own axes.
class Rotator : public AnimatorBase
{
public:
    // Runs before ordinary components.
    static constexpr int ExecutionOrder = eExecutionOrder::Animator;

    // Restore the local rotation (else the world rotation) on reset.
    bool IsLocal = true;
    // Degrees added per cycle about each of the object's own axes.
    glm::vec3 FinalLocalRotation{0.f};

    // Captures the rotation.
    void Awake() override;
    // Stops, then puts the object back at the captured rotation.
    void ResetValues() override;
    // Completes a running turn and turns again from the current rotation.
    void StartAnimation() override;

    // The rotator's serialised fields.
    static void DescribeFields(rk::Fields<Rotator>& f);

private:
    // The rotation read when the component woke.
    glm::quat m_InitialRotation{1.f, 0.f, 0.f, 0.f};
};

} // namespace QuorvelSDKSlim
