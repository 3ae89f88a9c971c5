/*
 * Routes named clip events from a skin model's animation to the player that owns the model.
 */
#include "game/gameplay/AnimationTrigger.h"

#include "engine/scene/FieldTable.h"
#include "game/gameplay/PlayerController.h"

// Names match exactly, including case; an unknown name is ignored.
void AnimationTrigger::OnAnimationEvent(const std::string& name)
{
    if (name == "ThrowBall")
        ThrowBall();
    else if (name == "EnableLine")
        EnableLine();
    else if (name == "StopAnim")
        StopAnim();
}

void AnimationTrigger::ThrowBall()
{
    // A model without an assigned player drops the event.
    if (m_Player)
        m_Player->ThrowBall();
}

void AnimationTrigger::EnableLine()
{
    if (m_Player)
        m_Player->ActivateLine();
}

void AnimationTrigger::StopAnim() {}

void AnimationTrigger::DescribeFields(rk::Fields<AnimationTrigger>& f)
{
    f("m_Player", &AnimationTrigger::m_Player);
}
