/*
 * Tweens a rectangle from its first anchored position to FinalPosition. EnsureInit captures that
 * start once, and both Awake and ResetValues call it, so a reset works whichever runs first.
 * StartAnimation goes through the reset before it launches a new tween.
 */
#include "sdk/ui/AnchorMover.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace QuorvelSDKSlim
{

void AnchorMover::Awake()
{
    AnimatorBase::Awake();
    EnsureInit();
}

void AnchorMover::EnsureInit()
{
    if (m_WasInit)
        return;
    m_WasInit = true;
    m_rectTransform = GetComponent<rk::RectTransform>();
    if (m_rectTransform)
        m_InitialPosition = glm::vec3(m_rectTransform->anchoredPosition, 0.f);
}

void AnchorMover::ResetValues()
{
    EnsureInit();
    // The tween is stopped before the position is written, so ending it cannot move the rectangle
    // afterwards.
    AnimatorBase::ResetValues();
    if (m_rectTransform)
        m_rectTransform->anchoredPosition = glm::vec2(m_InitialPosition);
}

void AnchorMover::StartAnimation()
{
    // The old move is dropped where it is: the reset that follows puts the rectangle back anyway.
    Tween.Kill();
    ResetValues();
    // Must follow the reset, which clears m_IsPlaying; this call sets it again.
    AnimatorBase::StartAnimation();
    Launch(rk::UiTweens::AnchorPos3D(m_rectTransform.Get(), FinalPosition, Duration));
}

void AnchorMover::DescribeFields(rk::Fields<AnchorMover>& f)
{
    AnimatorBase::DescribeFields(f);
    f("IsLocal", &AnchorMover::IsLocal)("FinalPosition", &AnchorMover::FinalPosition);
}

} // namespace QuorvelSDKSlim
