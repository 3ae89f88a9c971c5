#pragma once
// Pointer hooks a UI component implements to receive presses, clicks and drags.

#include "engine/ui/PointerEventData.h"

namespace rk
{

// Mixed into a Component; the event system sends the pointer to the first enabled handler found from
// the topmost hit object up through its parents.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    // The pointer went down over this handler.
    virtual void OnPointerDown(const PointerEventData&) {}
    // The pointer that went down over this handler went up (anywhere).
    virtual void OnPointerUp(const PointerEventData&) {}
    // The pointer went down and up over this handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The press moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData&) {}
    // The dragging pointer moved.
    virtual void OnDrag(const PointerEventData&) {}
    // The dragging pointer went up.
    virtual void OnEndDrag(const PointerEventData&) {}
    // The pointer came over this handler.
    virtual void OnPointerEnter(const PointerEventData&) {}
    // The pointer left this handler.
    virtual void OnPointerExit(const PointerEventData&) {}
};

} // namespace rk
