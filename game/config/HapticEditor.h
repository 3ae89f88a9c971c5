#pragma once
// The haptics group: which pattern each gameplay moment plays.

#include "engine/scene/Fields.h"
#include "services/haptics/HapticPattern.h"

// Patterns of the four vibrating moments of play.
class HapticEditor
{
public:
    // The ball is thrown.
    services::HapticPattern ReleaseBall = services::HapticPattern::LightImpact;
    // A teammate catches the ball.
    services::HapticPattern CatchBall = services::HapticPattern::MediumImpact;
    // The next receiver changes without a catch.
    services::HapticPattern PlayerChange = services::HapticPattern::Selection;
    // An enemy jumps at the ball.
    services::HapticPattern EnemyJump = services::HapticPattern::HeavyImpact;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<HapticEditor>& f)
    {
        f("ReleaseBall", &HapticEditor::ReleaseBall)("CatchBall", &HapticEditor::CatchBall)(
            "PlayerChange", &HapticEditor::PlayerChange)("EnemyJump", &HapticEditor::EnemyJump);
    }
};
