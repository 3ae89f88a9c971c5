/*
 * Runs the shared life of a tween animation: enabling resets it and, with PlayOnEnable, starts it,
 * while disabling stops it. A derived class restores its own pose in ResetValues. Its
 * StartAnimation calls the base first and then hands a new tween to Launch, because the base kills
 * whatever Tween holds at that moment.
 */
#include "sdk/ui/AnimatorBase.h"

#include "engine/core/Random.h"
#include "sdk/core/GameManagerBase.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

namespace
{
using GameManagerV1::GameManagerBase;
} // namespace

void AnimatorBase::Awake()
{
    // Overwrites the configured StartTime, which Launch later uses as the starting point.
    if (RandomStartTime)
        StartTime = rk::Random::value();
}

void AnimatorBase::Start()
{
    SetRestartAction();
}

void AnimatorBase::OnEnable()
{
    GameManagerBase::OnGameReset.Subscribe(this, &AnimatorBase::OnGameReset);
    ResetValues();
    if (PlayOnEnable)
        StartAnimation();
}

void AnimatorBase::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &AnimatorBase::OnGameReset);
    StopAnimation();
}

void AnimatorBase::OnGameReset()
{
    // Tweens tagged with the SDK's spared ids keep running through the reset, and so keep their pose.
    const auto& spared = TweenIDsBase::IdsBase;
    // Other animations are reset and thereby stopped; nothing here starts them again.
    if (std::find(spared.begin(), spared.end(), FinalID()) == spared.end())
        ResetValues();
}

void AnimatorBase::ResetValues()
{
    StopAnimation();
}

void AnimatorBase::StartAnimation()
{
    Tween.Kill(true);
    m_IsPlaying = true;
}

void AnimatorBase::StopAnimation()
{
    m_IsPlaying = false;
    Tween.Kill(true);
}

void AnimatorBase::SetId(rk::TweenHandle& i_Tween)
{
    // A null tween, or an id of k_NoId, is left untagged.
    if (i_Tween && FinalID() != k_NoId)
        i_Tween.SetId(FinalID());
}

void AnimatorBase::Launch(rk::TweenHandle i_Tween, bool i_ApplyRelative)
{
    i_Tween.SetEase(Ease);
    if (i_ApplyRelative)
        i_Tween.SetRelative(IsRelative);
    i_Tween.SetLoops(LoopCount, LoopType);
    Tween = i_Tween;
    SetId(Tween);
    // StartTime is a fraction of Duration: 0.25 with a Duration of 2 seeks to 0.5. At 0 or below,
    // or at 1 and above, no seek happens and the tween runs from its beginning.
    if (StartTime > 0.f && StartTime < 1.f)
        Tween.Goto(StartTime * Duration, true);
}

void AnimatorBase::DescribeFields(rk::Fields<AnimatorBase>& f)
{
    using A = AnimatorBase;
    f("PlayOnEnable", &A::PlayOnEnable)("RandomStartTime", &A::RandomStartTime)("StartTime", &A::StartTime)(
        "UseTweenID", &A::UseTweenID)("Id", &A::Id)("TweenID", &A::TweenID)("Duration", &A::Duration)(
        "Ease", &A::Ease)("IsRelative", &A::IsRelative)("UpdateType", &A::UpdateType)(
        "UpdateFrameIndependant", &A::UpdateFrameIndependant)("LoopCount", &A::LoopCount)("LoopType",
                                                                                          &A::LoopType);
}

} // namespace QuorvelSDKSlim
