/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input is turned into a 0..1 fraction by SetFromPointer and then passes through
 * SetNormalizedValue and SetValue, the one path that notifies listeners. Every setter ends in
 * SetValueWithoutNotify, which constrains the value before UpdateVisuals reads it.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace rk
{

void Slider::SetValue(float newValue)
{
    const float previous = value;
    SetValueWithoutNotify(newValue);
    // Compares the constrained result, so pushing past an end the value already rests on notifies
    // nobody.
    if (value != previous)
        onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    value = Constrain(newValue);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    if (maxValue == minValue)
        return 0.0f;
    // This also works for a reversed range: with min 10, max 0 and value 7 it gives -3 / -10 =
    // 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnEnable()
{
    // Goes through the quiet setter, so enabling does not run the listeners.
    SetValueWithoutNotify(value);
}

void Slider::OnPointerDown(const PointerEventData& data)
{
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data)
{
    SetFromPointer(data);
}

float Slider::Constrain(float raw) const
{
    // std::clamp requires low <= high, so the bounds are sorted in case minValue exceeds maxValue.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(raw, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::UpdateVisuals()
{
    const float normalized = NormalizedValue();
    if (RectTransform* fill = fillRect.Get())
    {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = normalized;
    }
    if (RectTransform* handle = handleRect.Get())
    {
        handle->anchorMin.x = normalized;
        handle->anchorMax.x = normalized;
    }
}

void Slider::SetFromPointer(const PointerEventData& data)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!interactable || !canvas)
        return;
    const RectLayout layout = rect->Layout();
    // Without a width there is no length to measure the pointer along, so the value is left as it
    // is.
    if (layout.size.x <= 0.0f)
        return;
    SetNormalizedValue(layout.NormalizedPoint(canvas->ScreenToCanvas(data.position)).x);
}

void Slider::DescribeFields(Fields<Slider>& fields)
{
    fields("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("value", &Slider::value)(
        "wholeNumbers", &Slider::wholeNumbers)("fillRect", &Slider::fillRect)(
        "handleRect", &Slider::handleRect)("interactable", &Slider::interactable);
}

} // namespace rk
