/*
 * Tweens the local scale to FinalScale and restores the scale captured in Awake on reset; each
 * override runs its AnimatorBase part first.
 */
#include "sdk/ui/Scaler.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace QuorvelSDKSlim
{

void Scaler::Awake()
{
    AnimatorBase::Awake();
    m_InitialScale = transform()->localScale();
}

void Scaler::ResetValues()
{
    AnimatorBase::ResetValues();
    transform()->SetLocalScale(m_InitialScale);
}

void Scaler::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Comes after the base call, since completing a running tween would overwrite this start, and
    // before the new tween, which sets off from it.
    if (SetInitialScaleStart)
        transform()->SetLocalScale(InitialScale);
    rk::TweenHandle scale = rk::TransformTweens::Scale(transform(), FinalScale, Duration);
    scale.SetUpdate(UpdateType, UpdateFrameIndependant);
    Launch(scale);
}

void Scaler::DescribeFields(rk::Fields<Scaler>& f)
{
    AnimatorBase::DescribeFields(f);
    f("FinalScale", &Scaler::FinalScale)("SetInitialScaleStart", &Scaler::SetInitialScaleStart)(
        "InitialScale", &Scaler::InitialScale);
}

} // namespace QuorvelSDKSlim
