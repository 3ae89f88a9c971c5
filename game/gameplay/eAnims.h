#pragma once
// Animator states (and one float parameter) of a teammate, named as the animator knows them.

#include <string_view>

// Each value's name is the animator state, or parameter, it selects.
enum class eAnims
{
    MiddleSpeedRun = 0,
    JumpOver = 1,
    Throw = 2,
    FootballCatchv2 = 3,
    FootballCatchv3 = 4,
    Strike = 5,
    Idle = 6,
    FootballCatchv1 = 7,
    Waving = 8,
    StrikeSpeed = 9,
    Idlev2 = 10,
    MiddleSpeedRunv2 = 11,
    MiddleSpeedRunv3 = 12,
    StrikeAction = 13,
};

// The animator name of `i_Anim`.
constexpr std::string_view AnimName(eAnims i_Anim)
{
    switch (i_Anim)
    {
    case eAnims::MiddleSpeedRun:
        return "MiddleSpeedRun";
    case eAnims::JumpOver:
        return "JumpOver";
    case eAnims::Throw:
        return "Throw";
    case eAnims::FootballCatchv2:
        return "FootballCatchv2";
    case eAnims::FootballCatchv3:
        return "FootballCatchv3";
    case eAnims::Strike:
        return "Strike";
    case eAnims::Idle:
        return "Idle";
    case eAnims::FootballCatchv1:
        return "FootballCatchv1";
    case eAnims::Waving:
        return "Waving";
    case eAnims::StrikeSpeed:
        return "StrikeSpeed";
    case eAnims::Idlev2:
        return "Idlev2";
    case eAnims::MiddleSpeedRunv2:
        return "MiddleSpeedRunv2";
    case eAnims::MiddleSpeedRunv3:
        return "MiddleSpeedRunv3";
    case eAnims::StrikeAction:
        return "StrikeAction";
    }
    return "";
}
