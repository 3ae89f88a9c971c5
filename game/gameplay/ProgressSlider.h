#pragma once
// The level progress bar's value range and value, read by the heads-up display that draws it.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

// A horizontal slider's state: a value between a minimum and a maximum.
class ProgressSlider : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<ProgressSlider>& f);
    // The empty end.
    float minValue = 0.f;
    // The full end.
    float maxValue = 1.f;

    // The current value, within the range.
    float value() const { return m_Value; }
    // Sets the value, clamped to the range.
    void SetValue(float i_Value);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;

private:
    // The current value.
    float m_Value = 0.f;
};
