#pragma once
// The tints a selectable gives its target graphic in each state.

#include "engine/scene/Fields.h"

#include <glm/vec4.hpp>

namespace rk
{

// Per-state tints, multiplied by `colorMultiplier` and faded over `fadeDuration` real seconds.
struct ColorBlock
{
    // Resting.
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The pointer hovers.
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    // Held down.
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    // Selected (kept for scene files; touch input selects nothing).
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    // Not interactable.
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Factor on every tint.
    float colorMultiplier = 1.0f;
    // Seconds of a tint change.
    float fadeDuration = 0.1f;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<ColorBlock>& fields);
};

} // namespace rk
