/*
 * Holds the bar's value within its range and turns it into a fraction.
 */
#include "game/gameplay/ProgressSlider.h"

#include "engine/scene/FieldTable.h"

#include <algorithm>

void ProgressSlider::SetValue(float i_Value)
{
    // std::clamp needs ordered bounds, so a maxValue below minValue counts as minValue.
    m_Value = std::clamp(i_Value, minValue, std::max(minValue, maxValue));
}

float ProgressSlider::NormalizedValue() const
{
    const float range = maxValue - minValue;
    return range > 0.f ? (m_Value - minValue) / range : 0.f;
}

void ProgressSlider::DescribeFields(rk::Fields<ProgressSlider>& f)
{
    f("minValue", &ProgressSlider::minValue)("maxValue", &ProgressSlider::maxValue);
}
