#pragma once
// Marks the rendering camera's object so that its frame work runs after every other component.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "sdk/core/eExecutionOrder.h"

// Carries only the execution order 100.
class CameraBehaviour : public rk::Component
{
public:
    // Runs after every other component.
    static constexpr int ExecutionOrder = eExecutionOrder::CameraBehaviour;
    // No serialised fields.
    static void DescribeFields(rk::Fields<CameraBehaviour>&) {}
};
