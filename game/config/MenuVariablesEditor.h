#pragma once
// The menus group: timings of the result and revive screens.

#include "engine/scene/Fields.h"

// Delays of the result screens.
class MenuVariablesEditor
{
public:
    // Not read.
    bool UseScreenSettings = false;
    // Seconds before the decline button shows on the result screens.
    float TimeToShowNoThanks = 2.f;
    // Seconds the revive countdown runs.
    float TimeToAllowRevive = 10.f;

    // The group's serialised fields.
    static void DescribeFields(rk::Fields<MenuVariablesEditor>& f)
    {
        f("UseScreenSettings", &MenuVariablesEditor::UseScreenSettings)(
            "TimeToShowNoThanks", &MenuVariablesEditor::TimeToShowNoThanks)(
            "TimeToAllowRevive", &MenuVariablesEditor::TimeToAllowRevive);
    }
};
