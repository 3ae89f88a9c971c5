/*
 * Spins an object by a small turn per step: the three engine callbacks all call TurnIn, which lets
 * just the one matching UpdateType through to Turn.
 */
#include "sdk/ui/SimpleRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace QuorvelSDKSlim
{

void SimpleRotator::Turn(rk::Transform* i_Transform, glm::vec3 i_RotationVector, float i_Speed,
                         float i_StepTime)
{
    // Scaling by the step time keeps the rate independent of the frame rate: (0, 90, 0) at speed 2
    // over 0.02 s turns 3.6 degrees about y.
    i_Transform->Rotate(i_RotationVector * i_Speed * i_StepTime);
}

void SimpleRotator::Update()
{
    TurnIn(eUpdateType::Update, rk::Time::deltaTime());
}

void SimpleRotator::FixedUpdate()
{
    // Fixed steps have their own length, so the frame's delta would give a wrong rate here.
    TurnIn(eUpdateType::FixedUpdate, rk::Time::fixedDeltaTime());
}

void SimpleRotator::LateUpdate()
{
    TurnIn(eUpdateType::LateUpdate, rk::Time::deltaTime());
}

void SimpleRotator::TurnIn(eUpdateType i_Step, float i_StepTime)
{
    if (UpdateType == i_Step)
        Turn(transform(), RotationVector, Speed, i_StepTime);
}

void SimpleRotator::DescribeFields(rk::Fields<SimpleRotator>& f)
{
    f("UpdateType", &SimpleRotator::UpdateType)("Speed", &SimpleRotator::Speed)(
        "RotationVector", &SimpleRotator::RotationVector);
}

} // namespace QuorvelSDKSlim
