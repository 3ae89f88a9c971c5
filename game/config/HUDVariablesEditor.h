#pragma once
// The heads-up display group.

#include "engine/scene/Fields.h"

// Tuning of the heads-up display; the coin-flight record joins it with the display's animation types.
class HUDVariablesEditor
{
public:
    // The group has no fields yet.
    static void DescribeFields(rk::Fields<HUDVariablesEditor>&) {}
};
