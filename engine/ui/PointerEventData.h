#pragma once
// What the UI event system tells a pointer handler about the pointer.

#include <glm/vec2.hpp>

namespace rk
{

class GameObject;

// One pointer event.
struct PointerEventData
{
    // Pointer position in pixels from the bottom-left.
    glm::vec2 position{0.0f, 0.0f};
    // Where the press began, in pixels.
    glm::vec2 pressPosition{0.0f, 0.0f};
    // Movement in pixels since the previous event of this press.
    glm::vec2 delta{0.0f, 0.0f};
    // Whether the press has moved past the drag threshold.
    bool dragging = false;
    // The object whose handler received the press, or null.
    GameObject* pointerPress = nullptr;
};

} // namespace rk
