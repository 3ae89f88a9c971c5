#pragma once
// The levels group: the level layouts and the completion reward.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Prefab.h"

#include <vector>

// The level templates and the coins a completed level grants.
class LevelsVariablesEditor
{
public:
    // Coins granted by the completion screen before any multiplier.
    int MoneyToReceive = 0;
    // The level layouts; level n uses entry n modulo the list length.
    std::vector<rk::AssetRef<rk::Prefab>> LevelTemplates;
    // Seconds between the completion screen opening and its content appearing.
    float LevelCompleteDelay = 0.f;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<LevelsVariablesEditor>& f)
    {
        f("MoneyToReceive", &LevelsVariablesEditor::MoneyToReceive)("LevelTemplates",
                                                                    &LevelsVariablesEditor::LevelTemplates)(
            "LevelCompleteDelay", &LevelsVariablesEditor::LevelCompleteDelay);
    }
};
