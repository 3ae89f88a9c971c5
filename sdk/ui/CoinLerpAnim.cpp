/*
 * Runs a sprite through a chain of tweens in which each completion calls the method that builds
 * the next. Animate stores the data, target and callback as members, and InitialScale, MoveOffset,
 * FinalScale and Fly read them later, long after the caller has returned. Fly hands over to the
 * base class for the last leg.
 */
#include "sdk/ui/CoinLerpAnim.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace QuorvelSDKSlim::Animation
{

void CoinLerpAnim::Animate(rk::RectTransform* i_OriginalTransform, rk::RectTransform* i_TargetTransform,
                           const CoinLerpAnimData& i_Data, ArrivalCallback i_Callback)
{
    CopyTarget(i_OriginalTransform);
    Animate(i_TargetTransform, i_Data, std::move(i_Callback));
}

void CoinLerpAnim::Animate(rk::RectTransform* i_TargetTransform, const CoinLerpAnimData& i_Data,
                           ArrivalCallback i_Callback)
{
    // Everything is stored before InitialScale, which reads its size, duration and easing from
    // m_LerpData.
    m_LerpData = i_Data;
    m_TargetTransform = i_TargetTransform;
    m_Callback = std::move(i_Callback);
    InitialScale();
}

void CoinLerpAnim::InitialScale()
{
    Chain(rk::UiTweens::Size(rectTransform.Get(), glm::vec2(m_LerpData.InitialSizeDeltaAmount),
                             m_LerpData.InitialSizeDeltaDuration),
          m_LerpData.InitialSizeDeltaEase, &CoinLerpAnim::MoveOffset);
}

void CoinLerpAnim::MoveOffset()
{
    // The offset is relative: a coin at (10, 20) with a MoveOffset of (0, 50) ends at (10, 70).
    // The vec2 conversion drops z.
    Chain(rk::UiTweens::AnchorPos(rectTransform.Get(), glm::vec2(m_LerpData.MoveOffset),
                                  m_LerpData.MoveDuration)
              .SetRelative(),
          m_LerpData.MoveEase, &CoinLerpAnim::FinalScale);
}

void CoinLerpAnim::FinalScale()
{
    Chain(rk::UiTweens::Size(rectTransform.Get(), glm::vec2(m_LerpData.FinalSizeDeltaAmount),
                             m_LerpData.FinalSizeDeltaDuration),
          m_LerpData.FinalSizeDeltaEase, &CoinLerpAnim::Fly);
}

void CoinLerpAnim::Chain(rk::TweenHandle i_Step, rk::Ease i_Ease, void (CoinLerpAnim::*i_Next)())
{
    // The completion handler captures the raw this pointer, so the component must outlive its
    // running tween.
    i_Step.SetEase(i_Ease).SetId(this).OnComplete([this, i_Next] { (this->*i_Next)(); });
}

void CoinLerpAnim::Fly()
{
    // The target may have gone while the first steps ran; the coin then stops where it is.
    if (m_TargetTransform)
        SpriteLerpAnim::Animate(m_TargetTransform.Get(), m_LerpData.FinalAnimData, m_Callback);
}

void CoinLerpAnim::DescribeFields(rk::Fields<CoinLerpAnim>& f)
{
    // The flight's data, target and callback are set by Animate on each run, so they are not
    // serialised.
    SpriteLerpAnim::DescribeFields(f);
}

} // namespace QuorvelSDKSlim::Animation
