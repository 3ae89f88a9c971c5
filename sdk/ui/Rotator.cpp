/*
 * Tweens a turn about the object's own axes and keeps the waking rotation so that a reset can undo
 * it; each override runs its AnimatorBase part first.
 */
#include "sdk/ui/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace QuorvelSDKSlim
{

void Rotator::Awake()
{
    AnimatorBase::Awake();
    // ResetValues writes this back in the space IsLocal names, so IsLocal must not change in
    // between.
    m_InitialRotation = IsLocal ? transform()->localRotation() : transform()->rotation();
}

void Rotator::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        transform()->SetLocalRotation(m_InitialRotation);
    else
        transform()->SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // The angles are an offset, not an end pose: two runs of (0, 90, 0) without a reset turn the
    // object 180 degrees.
    constexpr rk::RotateMode mode = rk::RotateMode::LocalAxisAdd;
    Launch(IsLocal ? rk::TransformTweens::LocalRotate(transform(), FinalLocalRotation, Duration, mode)
                   : rk::TransformTweens::Rotate(transform(), FinalLocalRotation, Duration, mode));
}

void Rotator::DescribeFields(rk::Fields<Rotator>& f)
{
    AnimatorBase::DescribeFields(f);
    f("IsLocal", &Rotator::IsLocal)("FinalLocalRotation", &Rotator::FinalLocalRotation);
}

} // namespace QuorvelSDKSlim
