#pragma once
// A UI sprite that flies to a target rectangle, taking on its size on the way.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ui/TweenData.h"

#include <functional>

namespace QuorvelSDKSlim::Animation
{

// Every tween it starts is tagged with the sprite itself, so taking it back into a pool stops its flight.
class SpriteLerpAnim : public rk::Component
{
public:
    // Told which sprite arrived.
    using ArrivalCallback = std::function<void(SpriteLerpAnim*)>;

    // The sprite's own rectangle (set in the scene).
    rk::Ref<rk::RectTransform> rectTransform;

    // Kills every tween tagged with this sprite.
    void OnDisable() override;
    // Places the sprite over `i_OriginalTransform`: its world position, size and local scale.
    virtual void CopyTarget(rk::RectTransform* i_OriginalTransform);
    // Starts over `i_OriginalTransform`, then flies to `i_TargetTransform`.
    virtual void Animate(rk::RectTransform* i_OriginalTransform, rk::RectTransform* i_TargetTransform,
                         const TweenData& i_Data, ArrivalCallback i_Callback);
    // Flies from where it is to `i_TargetTransform`; `i_Callback` runs when the move completes.
    virtual void Animate(rk::RectTransform* i_TargetTransform, const TweenData& i_Data,
                         ArrivalCallback i_Callback);

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<SpriteLerpAnim>& f);
};

} // namespace QuorvelSDKSlim::Animation
