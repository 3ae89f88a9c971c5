/*
 * Spins an object once per frame by handing its own fields and the frame time to the shared
 * SimpleRotator::Turn.
 */
#include "sdk/ui/SimpleRotatorV2.h"

#include "engine/core/Time.h"
#include "sdk/ui/SimpleRotator.h"

void SimpleRotatorV2::Update()
{
    QuorvelSDKSlim::SimpleRotator::Turn(transform(), RotationVector, Speed, rk::Time::deltaTime());
}

void SimpleRotatorV2::DescribeFields(rk::Fields<SimpleRotatorV2>& f)
{
    f("Speed", &SimpleRotatorV2::Speed)("RotationVector", &SimpleRotatorV2::RotationVector);
}
