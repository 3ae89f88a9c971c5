/*
 * Flies a UI sprite onto a target rectangle with two parallel tweens, one for size and one for
 * position. The longer Animate first places the sprite over a source, then hands on to the shorter
 * one, which starts both tweens. Both carry the sprite as their id, which is how OnDisable finds
 * them.
 */
#include "sdk/ui/SpriteLerpAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

#include <glm/vec3.hpp>

namespace QuorvelSDKSlim::Animation
{

void SpriteLerpAnim::OnDisable()
{
    rk::Tweens::Kill(this);
}

void SpriteLerpAnim::CopyTarget(rk::RectTransform* i_OriginalTransform)
{
    rectTransform->SetWorldPosition(i_OriginalTransform->WorldPosition());
    rectTransform->SetSize(i_OriginalTransform->Size());
    transform()->SetLocalScale(i_OriginalTransform->transform()->localScale());
}

void SpriteLerpAnim::Animate(rk::RectTransform* i_OriginalTransform, rk::RectTransform* i_TargetTransform,
                             const TweenData& i_Data, ArrivalCallback i_Callback)
{
    CopyTarget(i_OriginalTransform);
    Animate(i_TargetTransform, i_Data, std::move(i_Callback));
}

void SpriteLerpAnim::Animate(rk::RectTransform* i_TargetTransform, const TweenData& i_Data,
                             ArrivalCallback i_Callback)
{
    const glm::vec2 targetScale(i_TargetTransform->transform()->localScale());
    // The sprite's own scale is not tweened, so the target's local scale is folded into the size:
    // a 100 x 50 target at scale 0.5 gives 50 x 25.
    rk::UiTweens::Size(rectTransform.Get(), i_TargetTransform->Size() * targetScale, i_Data.Duration)
        .SetEase(i_Data.Ease)
        .SetId(this);
    // Only the move carries the callback, so one flight reports one arrival; an empty callback is
    // allowed.
    rk::UiTweens::WorldMove(rectTransform.Get(), i_TargetTransform->WorldPosition(), i_Data.Duration)
        .SetEase(i_Data.Ease)
        .SetId(this)
        .OnComplete(
            [this, callback = std::move(i_Callback)]
            {
                if (callback)
                    callback(this);
            });
}

void SpriteLerpAnim::DescribeFields(rk::Fields<SpriteLerpAnim>& f)
{
    f("rectTransform", &SpriteLerpAnim::rectTransform);
}

} // namespace QuorvelSDKSlim::Animation
