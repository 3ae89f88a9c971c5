#pragma once
// The finish targets and the combo text.

#include "engine/scene/Fields.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenTypes.h"
#include "game/config/AnimationCurveField.h"

#include <glm/vec4.hpp>
#include <vector>

// Motion and colours of the finish targets, and the combo text's scale-in.
class ComboCirclesVariablesEditor
{
public:
    // Not read.
    float MoveHiehgt = 0.f;
    // Seconds of extra delay per target index before a target rises.
    float MoveAppearOffset = 0.f;
    // Sideways amplitude of a moving target, in local units.
    float MoveAmplitude = 0.f;
    // Seconds a target takes to rise.
    float AppearDuration = 0.f;
    // Easing curve of the rise.
    rk::AnimationCurve AppearEase;
    // Colour of each target, by the target's index.
    std::vector<glm::vec4> ComboColors;
    // Angular speed factor of the sideways sine motion.
    float ComboCircleFastestSpeed = 0.f;
    // Time offset per target index of the swing.
    float ComboCircleMoveOffset = 0.f;
    // Seconds of the combo text's scale-in.
    float TextAppearDuration = 0.f;
    // Easing of that scale-in.
    rk::Ease TextAppearEase = rk::Ease::OutBack;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<ComboCirclesVariablesEditor>& f)
    {
        using C = ComboCirclesVariablesEditor;
        f("MoveHiehgt", &C::MoveHiehgt)("MoveAppearOffset", &C::MoveAppearOffset)(
            "MoveAmplitude", &C::MoveAmplitude)("AppearDuration", &C::AppearDuration)(
            "AppearEase", &C::AppearEase)("ComboColors", &C::ComboColors)("ComboCircleFastestSpeed",
                                                                          &C::ComboCircleFastestSpeed)(
            "ComboCircleMoveOffset", &C::ComboCircleMoveOffset)("TextAppearDuration", &C::TextAppearDuration)(
            "TextAppearEase", &C::TextAppearEase);
    }
};
