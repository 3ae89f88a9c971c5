#pragma once
// The game's configuration asset: every tuning value, one group per area of the game.

#include "engine/scene/Fields.h"
#include "game/config/CameraVariablesEditor.h"
#include "game/config/ComboCirclesVariablesEditor.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/config/EnemyVariablesEditor.h"
#include "game/config/GamePlayVariablesEditor.h"
#include "game/config/HUDVariablesEditor.h"
#include "game/config/HapticEditor.h"
#include "game/config/InputVariablesEditor.h"
#include "game/config/LevelsVariablesEditor.h"
#include "game/config/MenuVariablesEditor.h"
#include "game/config/PlayerVariablesEditor.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/SingletonAsset.h"

// Read anywhere as GameConfig::Instance()->Group.Field; code never writes it.
class GameConfig final : public QuorvelSDKSlim::GameConfigBase,
                         public QuorvelSDKSlim::SingletonAsset<GameConfig>
{
public:
    // Developer features.
    DebugVariablesEditor Debug;
    // Drag input.
    InputVariablesEditor Input;
    // Vibration patterns.
    HapticEditor Haptics;
    // Finish targets and the combo text.
    ComboCirclesVariablesEditor ComboCircles;
    // Hint and skins.
    GamePlayVariablesEditor GamePlay;
    // Level layouts and reward.
    LevelsVariablesEditor Levels;
    // Heads-up display.
    HUDVariablesEditor HUD;
    // Result-screen timings.
    MenuVariablesEditor Menus;
    // Teammates.
    PlayerVariablesEditor Player;
    // Enemies.
    EnemyVariablesEditor Enemy;
    // Cameras.
    CameraVariablesEditor Camera;

    // The debug group, for the SDK.
    QuorvelSDKSlim::DebugVariablesEditorBase& DebugGroup() override { return Debug; }
    // The input group, for the SDK.
    QuorvelSDKSlim::InputVariablesEditorBase& InputGroup() override { return Input; }

    // The asset's serialised groups.
    static void DescribeFields(rk::Fields<GameConfig>& f)
    {
        f("Debug", &GameConfig::Debug)("Input", &GameConfig::Input)("Haptics", &GameConfig::Haptics)(
            "ComboCircles", &GameConfig::ComboCircles)("GamePlay", &GameConfig::GamePlay)(
            "Levels", &GameConfig::Levels)("HUD", &GameConfig::HUD)("Menus", &GameConfig::Menus)(
            "Player", &GameConfig::Player)("Enemy", &GameConfig::Enemy)("Camera", &GameConfig::Camera)(
            "AdsMediation", &GameConfig::AdsMediation);
    }
};
