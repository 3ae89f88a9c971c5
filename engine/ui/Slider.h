#pragma once
// A horizontal value bar: a fill that grows with the value, an optional handle, optional dragging.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace rk
{

// The value sets the fill's anchorMax.x (and the handle's anchors) to the normalised value; when
// interactable, pressing or dragging over the slider sets the value from the pointer.
class Slider : public Component, public PointerHandler
{
public:
    // Lowest value.
    float minValue = 0.0f;
    // Highest value.
    float maxValue = 1.0f;
    // Current value (kept within min..max).
    float value = 0.0f;
    // Whether values are rounded to whole numbers.
    bool wholeNumbers = false;
    // The fill rectangle whose right anchor follows the value.
    Ref<RectTransform> fillRect;
    // The handle whose anchors follow the value (optional).
    Ref<RectTransform> handleRect;
    // Whether the pointer can change the value.
    bool interactable = false;
    // Listeners run when the value changes.
    UiEvent<float> onValueChanged;

    // Sets the value (clamped, rounded when whole) and tells the listeners if it changed.
    void SetValue(float newValue);
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float newValue);
    // The value.
    float Value() const { return value; }
    // The value as 0..1 between min and max (0 when they are equal).
    float NormalizedValue() const;
    // Sets the value from 0..1.
    void SetNormalizedValue(float normalized);

    // Clamps the loaded value and places the fill and handle.
    void OnEnable() override;
    // Jumps the value to the pointer when interactable.
    void OnPointerDown(const PointerEventData& data) override;
    // Follows the pointer when interactable.
    void OnDrag(const PointerEventData& data) override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Slider>& fields);

private:
    // `raw` clamped to min..max and rounded when whole.
    float Constrain(float raw) const;
    // Places the fill and the handle for the current value.
    void UpdateVisuals();
    // Sets the value from the pointer's place along the slider's rectangle.
    void SetFromPointer(const PointerEventData& data);
};

} // namespace rk
