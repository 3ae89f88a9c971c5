#pragma once
// A tappable UI control that calls its listeners on a click.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rk
{

// Sends onClick when pressed and released over it while interactable; when not interactable it still
// takes the tap (nothing behind it gets it) but does nothing.
class Button : public Selectable
{
public:
    // Listeners run on every click.
    UiEvent<> onClick;

    // Runs onClick when interactable.
    void OnPointerClick(const PointerEventData& data) override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Button>& fields);
};

} // namespace rk
