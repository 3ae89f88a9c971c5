#pragma once
// The top of the screen while playing: the level number, the coin balance and the progress bar drawn
// as a row of segments, all as outlined text labels, until the heads-up display draws them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>

class ProgressSlider;
namespace rk
{
class TextLabel;
}

// Keeps three labels up to date from the stored level, the coins and the progress slider.
class LevelHeader : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<LevelHeader>& f);
    // Shows "Level " and the level number.
    rk::Ref<rk::TextLabel> m_LevelLabel;
    // Shows the coin balance.
    rk::Ref<rk::TextLabel> m_CoinsLabel;
    // Shows the whole bar's segments, under the progress label.
    rk::Ref<rk::TextLabel> m_BarLabel;
    // Shows the filled segments, left-aligned over the bar.
    rk::Ref<rk::TextLabel> m_ProgressLabel;
    // The slider whose value the bar shows.
    rk::Ref<ProgressSlider> m_Slider;
    // Segments of the bar.
    int m_Segments = 12;

    // Refreshes the labels.
    void LateUpdate() override;

private:
    // `i_Count` bar segments as text.
    static std::string Segments(int i_Count);
};
