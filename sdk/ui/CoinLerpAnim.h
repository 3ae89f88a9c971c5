#pragma once
// A coin sprite's flight in four steps: grow, hop, resize, then fly to the counter.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"
#include "sdk/ui/CoinLerpAnimData.h"
#include "sdk/ui/SpriteLerpAnim.h"

namespace QuorvelSDKSlim::Animation
{

// Each step starts when the previous one completes; every tween is tagged with the sprite.
class CoinLerpAnim : public SpriteLerpAnim
{
public:
    using SpriteLerpAnim::Animate;

    // The steps of the flight under way.
    CoinLerpAnimData m_LerpData;
    // Where the flight ends.
    rk::Ref<rk::RectTransform> m_TargetTransform;
    // Told when the coin arrives.
    ArrivalCallback m_Callback;

    // Starts over `i_OriginalTransform`, then runs every step towards `i_TargetTransform`.
    void Animate(rk::RectTransform* i_OriginalTransform, rk::RectTransform* i_TargetTransform,
                 const CoinLerpAnimData& i_Data, ArrivalCallback i_Callback);
    // Runs every step from where the coin is towards `i_TargetTransform`.
    void Animate(rk::RectTransform* i_TargetTransform, const CoinLerpAnimData& i_Data,
                 ArrivalCallback i_Callback);

    // First step: resize to a square of InitialSizeDeltaAmount.
    void InitialScale();
    // Second step: hop by MoveOffset from where the coin is.
    void MoveOffset();
    // Third step: resize to a square of FinalSizeDeltaAmount.
    void FinalScale();

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<CoinLerpAnim>& f);

private:
    // Last step: the flight to the target.
    void Fly();
    // Gives a step its easing and the sprite's tag, and runs `i_Next` when it completes.
    void Chain(rk::TweenHandle i_Step, rk::Ease i_Ease, void (CoinLerpAnim::*i_Next)());
};

} // namespace QuorvelSDKSlim::Animation
