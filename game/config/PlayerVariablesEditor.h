#pragma once
// The player group: teammates' skins, movement, catching and aiming.

#include "engine/scene/Fields.h"
#include "game/config/eCharacterType.h"

#include <vector>

// Tuning of the teammates and the ball in their hands.
class PlayerVariablesEditor
{
public:
    // Per-skin sizes of a teammate.
    class CharacterTypeEditor
    {
    public:
        // The skin.
        eCharacterType Type = eCharacterType::AmongUs;
        // Not read.
        float BallScale = 1.f;
        // Uniform scale of a teammate wearing this skin.
        float CharacterScale = 1.f;

        // The entry's serialised fields.
        static void DescribeFields(rk::Fields<CharacterTypeEditor>& f)
        {
            f("Type", &CharacterTypeEditor::Type)("BallScale", &CharacterTypeEditor::BallScale)(
                "CharacterScale", &CharacterTypeEditor::CharacterScale);
        }
    };

    // Per skin, indexed by the skin's value.
    std::vector<CharacterTypeEditor> CharacterTypes;
    // Forward speed of the ball carrier while the player drags, units per second.
    float PlayerMovementSpeed = 0.f;
    // Not read.
    float TeammateMovementSpeed = 0.f;
    // Distance from the flying ball at which a waiting teammate decides how to catch.
    float BallJumpRange = 0.f;
    // Not read.
    float BallCatchRange = 0.f;
    // Per-step interpolation factor pulling a caught ball into the hand.
    float SnapSpeed = 0.f;
    // Force per pixel of horizontal drag on the flying ball.
    float BallSteerSpeed = 0.f;
    // Full length of the aiming line, in local units.
    int DirectionIndicatorLength = 0;
    // Growth speed of the aiming line, units per second.
    int IndicatorAppearSpeed = 0;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<PlayerVariablesEditor>& f)
    {
        using P = PlayerVariablesEditor;
        f("CharacterTypes", &P::CharacterTypes)("PlayerMovementSpeed", &P::PlayerMovementSpeed)(
            "TeammateMovementSpeed", &P::TeammateMovementSpeed)("BallJumpRange", &P::BallJumpRange)(
            "BallCatchRange", &P::BallCatchRange)("SnapSpeed", &P::SnapSpeed)(
            "BallSteerSpeed", &P::BallSteerSpeed)("DirectionIndicatorLength", &P::DirectionIndicatorLength)(
            "IndicatorAppearSpeed", &P::IndicatorAppearSpeed);
    }
};
