/*
 * Returns references to the current configuration's groups or, while there is no configuration, to
 * function-local static defaults, which outlive the call.
 */
#include "game/screens/ScreenConfig.h"

#include "game/config/GameConfig.h"

const MenuVariablesEditor& ScreenConfig::Menus()
{
    static const MenuVariablesEditor s_Defaults;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Menus : s_Defaults;
}

const LevelsVariablesEditor& ScreenConfig::Levels()
{
    static const LevelsVariablesEditor s_Defaults;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Levels : s_Defaults;
}
