#pragma once
// The enemy group: skins, chasing and jumping.

#include "engine/scene/Fields.h"
#include "game/config/eCharacterType.h"

#include <vector>

// Tuning of the enemies.
class EnemyVariablesEditor
{
public:
    // Per-skin size of an enemy.
    class CharacterTypeEditor
    {
    public:
        // The skin.
        eCharacterType Type = eCharacterType::AmongUs;
        // Uniform scale of an enemy wearing this skin.
        float CharacterScale = 1.f;

        // The entry's serialised fields.
        static void DescribeFields(rk::Fields<CharacterTypeEditor>& f)
        {
            f("Type", &CharacterTypeEditor::Type)("CharacterScale", &CharacterTypeEditor::CharacterScale);
        }
    };

    // Per skin, indexed by the skin's value.
    std::vector<CharacterTypeEditor> EnemyTypes;
    // Chase speed, units per second.
    float EnemyMovementSpeed = 0.f;
    // Horizontal distance to the ball at which an enemy starts chasing.
    float EnemyTriggerRange = 0.f;
    // Horizontal distance to the ball at which an enemy jumps.
    float EnemyJumpRange = 0.f;
    // Turn rate factor towards the ball, per second.
    float EnemyRotationSpeed = 0.f;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<EnemyVariablesEditor>& f)
    {
        using E = EnemyVariablesEditor;
        f("EnemyTypes", &E::EnemyTypes)("EnemyMovementSpeed", &E::EnemyMovementSpeed)("EnemyTriggerRange",
                                                                                      &E::EnemyTriggerRange)(
            "EnemyJumpRange", &E::EnemyJumpRange)("EnemyRotationSpeed", &E::EnemyRotationSpeed);
    }
};
