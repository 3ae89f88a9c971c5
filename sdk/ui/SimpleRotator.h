#pragma once
// Spins its object at a steady rate about its own axes, in the chosen step.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "sdk/ui/eUpdateType.h"

#include <glm/vec3.hpp>

namespace rk
{
class Transform;
}

namespace QuorvelSDKSlim
{

// Turns by RotationVector x Speed degrees per second, once per frame, fixed step or late frame.
class SimpleRotator : public rk::Component
{
public:
    // The step the object turns in.
    eUpdateType UpdateType = eUpdateType::Update;
    // Multiplier of RotationVector.
    float Speed = 1.f;
    // Degrees per second about each of the object's own axes, before Speed.
    glm::vec3 RotationVector{0.f};

    // Turns `i_Transform` about its own axes by `i_RotationVector` x `i_Speed` x `i_StepTime` degrees.
    static void Turn(rk::Transform* i_Transform, glm::vec3 i_RotationVector, float i_Speed, float i_StepTime);

    // Turns when the step is Update.
    void Update() override;
    // Turns by the fixed step when the step is FixedUpdate.
    void FixedUpdate() override;
    // Turns when the step is LateUpdate.
    void LateUpdate() override;

    // The rotator's serialised fields.
    static void DescribeFields(rk::Fields<SimpleRotator>& f);

private:
    // Turns by `i_StepTime` when `i_Step` is the chosen step.
    void TurnIn(eUpdateType i_Step, float i_StepTime);
};

} // namespace QuorvelSDKSlim
