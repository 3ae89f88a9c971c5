/*
 * Forwards a click to the listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace rk
{

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        onClick.Invoke();
}

void Button::DescribeFields(Fields<Button>& fields)
{
    Selectable::DescribeFields(fields);
}

} // namespace rk
