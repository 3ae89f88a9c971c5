#pragma once
// The camera group.

#include "engine/scene/Fields.h"

// Framing of the ball camera.
class CameraVariablesEditor
{
public:
    // Vertical screen position (0..1) of the ball in the ball camera's frame during the last throw.
    float LastThrowHeightOffset = 0.5f;
    // Not read.
    float CurrentPlayerRadius = 0.f;
    // Not read.
    float CurrentPlayerWeight = 0.f;
    // Not read.
    float NextPlayerRadius = 0.f;
    // Not read.
    float NextPlayerWeight = 0.f;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<CameraVariablesEditor>& f)
    {
        using C = CameraVariablesEditor;
        f("LastThrowHeightOffset", &C::LastThrowHeightOffset)("CurrentPlayerRadius", &C::CurrentPlayerRadius)(
            "CurrentPlayerWeight", &C::CurrentPlayerWeight)("NextPlayerRadius", &C::NextPlayerRadius)(
            "NextPlayerWeight", &C::NextPlayerWeight);
    }
};
