#include "sdk/ui/Mover.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace QuorvelSDKSlim
{

void Mover::Awake()
{
    AnimatorBase::Awake();
    m_InitialPosition = IsLocal ? transform()->localPosition() : transform()->position();
}

void Mover::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        transform()->SetLocalPosition(m_InitialPosition);
    else
        transform()->SetPosition(m_InitialPosition);
}

void Mover::StartAnimation()
{
    // Resetting first: the old move completes (the object snaps to its end), then the object goes back
    // to the captured position; the playing flag is raised after, so it stays up while this move runs.
    ResetValues();
    AnimatorBase::StartAnimation();
    Launch(IsLocal ? rk::TransformTweens::LocalMove(transform(), FinalPosition, Duration)
                   : rk::TransformTweens::Move(transform(), FinalPosition, Duration));
}

void Mover::DescribeFields(rk::Fields<Mover>& f)
{
    AnimatorBase::DescribeFields(f);
    f("IsLocal", &Mover::IsLocal)("FinalPosition", &Mover::FinalPosition);
}

} // namespace QuorvelSDKSlim
