#pragma once
// Turns the frame's pointer into press, drag, release, click and hover calls on UI handlers.

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <glm/vec2.hpp>

#include <functional>

namespace rk
{

class Component;
class GameObject;
class PointerHandler;
struct PointerState;

// Follows one pointer across frames: the handler that got the press gets the drag and the release.
class UiPointerDispatcher
{
public:
    // Finds the topmost UI object under a pixel.
    using RaycastFunction = std::function<GameObject*(glm::vec2)>;

    // Pixels the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // Sends this frame's events for `pointer`; returns whether any handler was called.
    bool Dispatch(const PointerState& pointer, const RaycastFunction& raycast);
    // The first enabled component that is a pointer handler on `object` or its parents, or null.
    static Component* FindHandler(GameObject* object);
    // Forgets the press and hover (the handlers get no more calls).
    void Reset();

private:
    // Starts a press over `hit`.
    bool Press(glm::vec2 position, GameObject* hit);
    // Moves the held press; starts and continues a drag.
    bool Move(glm::vec2 position);
    // Ends the press at `position` over `hit`.
    bool Release(glm::vec2 position, GameObject* hit);
    // Moves the hover to the handler of `hit`.
    bool Hover(glm::vec2 position, GameObject* hit);
    // The press handler as a PointerHandler, or null when it is gone or disabled.
    PointerHandler* PressHandler() const;
    // Fills the event's position and delta for a new pointer position.
    void Track(glm::vec2 position);

    // The component that received the press.
    Ref<Component> m_Press;
    // The component under the pointer.
    Ref<Component> m_Hover;
    // The event the press handler sees.
    PointerEventData m_Data;
    // Whether a press is being followed.
    bool m_Held = false;
};

} // namespace rk
