/*
 * Turns per-frame pointer state into handler calls, keeping the pressed and hovered components
 * between frames. One hit test per frame feeds the press, release and hover steps, while movement
 * goes to the pressed component wherever the pointer is. Before a press hook is called the
 * component is looked up again, because an earlier hook may have disabled or destroyed it.
 */
#include "engine/ui/UiPointerDispatcher.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerState.h"
#include "engine/ui/PointerHandler.h"

#include <glm/geometric.hpp>

namespace rk
{

namespace
{
// Gives null for a missing, inactive or disabled component as well as for one that is not a
// handler, so callers need a single test.
PointerHandler* AsHandler(Component* component)
{
    if (!component || !component->isActiveAndEnabled())
        return nullptr;
    return dynamic_cast<PointerHandler*>(component);
}
} // namespace

bool UiPointerDispatcher::Dispatch(const PointerState& pointer, const RaycastFunction& raycast)
{
    GameObject* hit = raycast(pointer.position);
    bool called = false;
    // Press comes before move and release, so a tap that starts and ends within one frame still
    // delivers both events in order.
    if (pointer.pressed)
        called |= Press(pointer.position, hit);
    called |= Move(pointer.position);
    if (pointer.released)
        called |= Release(pointer.position, hit);
    called |= Hover(pointer.position, hit);
    return called;
}

Component* UiPointerDispatcher::FindHandler(GameObject* object)
{
    // Climbing the parents lets a label or icon inside a button lead to the button's handler. A
    // disabled handler is passed over and the search goes on upwards.
    for (; object; object = object->parent())
    {
        if (object->IsDestroyRequested())
            continue;
        for (const auto& component : object->components())
            if (!component->IsDestroyRequested() && AsHandler(component.get()))
                return component.get();
    }
    return nullptr;
}

void UiPointerDispatcher::Reset()
{
    m_Press = nullptr;
    m_Hover = nullptr;
    m_Held = false;
    m_Data = {};
}

bool UiPointerDispatcher::Press(glm::vec2 position, GameObject* hit)
{
    // A press without the release of the previous one (a lost frame) ends the old press first.
    const bool endedOld = m_Held && Release(position, nullptr);
    Component* handler = FindHandler(hit);
    m_Press = handler;
    m_Held = true;
    // The press is followed even with no handler under it; the later steps then find no target.
    m_Data = {position, position, glm::vec2(0.0f), false, handler ? handler->gameObject() : nullptr};
    if (PointerHandler* target = PressHandler())
    {
        target->OnPointerDown(m_Data);
        return true;
    }
    return endedOld;
}

bool UiPointerDispatcher::Move(glm::vec2 position)
{
    if (!m_Held || position == m_Data.position)
        return false;
    // Tracked before the threshold test, so the delta covers just the latest step. After a press
    // at (100, 100), moving to (106, 100) starts no drag; going on to (112, 100) is 12 pixels away
    // and begins one with delta (6, 0).
    Track(position);
    PointerHandler* target = PressHandler();
    if (!target)
        return false;
    if (!m_Data.dragging && glm::distance(position, m_Data.pressPosition) >= kDragThreshold)
    {
        m_Data.dragging = true;
        target->OnBeginDrag(m_Data);
    }
    // The begin-drag hook may have disabled the handler.
    if (PointerHandler* dragTarget = PressHandler(); dragTarget && m_Data.dragging)
        dragTarget->OnDrag(m_Data);
    return true;
}

bool UiPointerDispatcher::Release(glm::vec2 position, GameObject* hit)
{
    if (!m_Held)
        return false;
    Track(position);
    m_Held = false;
    PointerHandler* target = PressHandler();
    if (!target)
    {
        m_Press = nullptr;
        return false;
    }
    // The hooks run in the order up, end of drag, click, and the target is fetched anew for each.
    target->OnPointerUp(m_Data);
    if (PointerHandler* dragTarget = PressHandler(); dragTarget && m_Data.dragging)
        dragTarget->OnEndDrag(m_Data);
    // A click needs the release to resolve to the same component as the press. The release forced
    // by a new press passes a null hit, so it never clicks.
    if (PointerHandler* clickTarget = PressHandler(); clickTarget && FindHandler(hit) == m_Press.Get())
        clickTarget->OnPointerClick(m_Data);
    m_Press = nullptr;
    return true;
}

bool UiPointerDispatcher::Hover(glm::vec2 position, GameObject* hit)
{
    Component* handler = FindHandler(hit);
    if (handler == m_Hover.Get())
        return false;
    PointerEventData data{position, m_Data.pressPosition, glm::vec2(0.0f), m_Data.dragging,
                          m_Data.pointerPress};
    // The old handler is told of the exit before the new one is entered; moving between children
    // of one handler changes nothing and returns above.
    if (PointerHandler* left = AsHandler(m_Hover.Get()))
        left->OnPointerExit(data);
    m_Hover = handler;
    if (PointerHandler* entered = AsHandler(handler))
        entered->OnPointerEnter(data);
    return true;
}

PointerHandler* UiPointerDispatcher::PressHandler() const
{
    return AsHandler(m_Press.Get());
}

void UiPointerDispatcher::Track(glm::vec2 position)
{
    m_Data.delta = position - m_Data.position;
    m_Data.position = position;
}

} // namespace rk
