#pragma once
// The input group of the game configuration, as the SDK's input manager reads it.

#include "engine/scene/Fields.h"

#include <glm/vec2.hpp>

namespace QuorvelSDKSlim
{

// Tuning of the drag input.
class InputVariablesEditorBase
{
public:
    // Multiplies the drag values of the input manager, per axis.
    glm::vec2 DragSensitivity{1.f, 1.f};

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("DragSensitivity", &InputVariablesEditorBase::DragSensitivity);
    }
};

} // namespace QuorvelSDKSlim
