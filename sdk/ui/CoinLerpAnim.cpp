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
    m_LerpData = i_Data;
    m_TargetTransform = i_TargetTransform;
    m_Callback = std::move(i_Callback);
    InitialScale();
}

void CoinLerpAnim::InitialScale()
{
    rk::UiTweens::Size(rectTransform.Get(), glm::vec2(m_LerpData.InitialSizeDeltaAmount),
                       m_LerpData.InitialSizeDeltaDuration)
        .SetEase(m_LerpData.InitialSizeDeltaEase)
        .SetId(this)
        .OnComplete([this] { MoveOffset(); });
}

void CoinLerpAnim::MoveOffset()
{
    rk::UiTweens::AnchorPos(rectTransform.Get(), glm::vec2(m_LerpData.MoveOffset), m_LerpData.MoveDuration)
        .SetRelative()
        .SetEase(m_LerpData.MoveEase)
        .SetId(this)
        .OnComplete([this] { FinalScale(); });
}

void CoinLerpAnim::FinalScale()
{
    rk::UiTweens::Size(rectTransform.Get(), glm::vec2(m_LerpData.FinalSizeDeltaAmount),
                       m_LerpData.FinalSizeDeltaDuration)
        .SetEase(m_LerpData.FinalSizeDeltaEase)
        .SetId(this)
        .OnComplete([this] { Fly(); });
}

void CoinLerpAnim::Fly()
{
    // The target may have gone while the first steps ran; the coin then stops where it is.
    if (m_TargetTransform)
        SpriteLerpAnim::Animate(m_TargetTransform.Get(), m_LerpData.FinalAnimData, m_Callback);
}

void CoinLerpAnim::DescribeFields(rk::Fields<CoinLerpAnim>& f)
{
    SpriteLerpAnim::DescribeFields(f);
}

} // namespace QuorvelSDKSlim::Animation
