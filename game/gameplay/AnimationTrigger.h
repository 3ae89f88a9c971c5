#pragma once
// Receives a teammate model's clip events and hands them to the owning player.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>

class PlayerController;

// Sits on a skin model next to its animator.
class AnimationTrigger : public rk::Component, public rk::AnimationEventReceiver
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<AnimationTrigger>& f);
    // The player that owns this model.
    rk::Ref<PlayerController> m_Player;

    // Dispatches a clip event by its name.
    void OnAnimationEvent(const std::string& name) override;
    // Clip event of the throw and kick clips: the ball leaves the hand.
    void ThrowBall();
    // Clip event after a catch: the aiming line appears.
    void EnableLine();
    // Clip event with nothing to do.
    void StopAnim();
};
