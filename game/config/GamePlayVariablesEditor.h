#pragma once
// The gameplay group: the first-play hint and the skins.

#include "engine/scene/Fields.h"
#include "engine/tween/TweenTypes.h"
#include "game/config/eCharacterType.h"

#include <string>

// The hint finger's sweep and how teammates and enemies pick their skins.
class GamePlayVariablesEditor
{
public:
    // Seconds of one sweep of the hint finger.
    float HintMoveDuration = 0.f;
    // Easing of the sweep.
    rk::Ease HintEase = rk::Ease::InOutSine;
    // Text of the first-play hint.
    std::string HintText;
    // Teammates wear the level manager's random skin instead of PlayerType.
    bool IsPlayerSkinRandom = false;
    // The fixed teammate skin.
    eCharacterType PlayerType = eCharacterType::AmongUs;
    // Enemies wear the previous random skin instead of EnemyType.
    bool IsEnemySkinRandom = false;
    // The fixed enemy skin.
    eCharacterType EnemyType = eCharacterType::AmongUs;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<GamePlayVariablesEditor>& f)
    {
        using G = GamePlayVariablesEditor;
        f("HintMoveDuration", &G::HintMoveDuration)("HintEase", &G::HintEase)("HintText", &G::HintText)(
            "IsPlayerSkinRandom", &G::IsPlayerSkinRandom)("PlayerType", &G::PlayerType)(
            "IsEnemySkinRandom", &G::IsEnemySkinRandom)("EnemyType", &G::EnemyType);
    }
};
