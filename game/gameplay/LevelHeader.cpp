/*
 * Rewrites the level, coin and progress labels every frame from the stored values and the slider.
 * The bar is two texts of repeated segments, a full row and a shorter filled one.
 */
#include "game/gameplay/LevelHeader.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/FieldTable.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/ProgressSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// One bar segment; the filled part is drawn over the whole bar in its own colour.
constexpr const char* kSegment = "=";
// In front of the balance.
constexpr const char* kCoin = "$ ";
} // namespace

void LevelHeader::LateUpdate()
{
    // Without a storage manager the labels keep the text they have.
    if (QuorvelSDKSlim::StorageManager::IsInstanceNull())
        return;
    QuorvelSDKSlim::StorageManager* storage = QuorvelSDKSlim::StorageManager::Instance();
    if (m_LevelLabel)
        m_LevelLabel->text = "Level " + std::to_string(storage->CurrentLevel());
    if (m_CoinsLabel)
        m_CoinsLabel->text = kCoin + std::to_string(storage->CoinsAmount());
    if (m_BarLabel)
        m_BarLabel->text = Segments(m_Segments);
    // The clamp keeps the filled row from outgrowing the bar, and rounding picks the nearest whole
    // segment: with 12 segments, 0.4 gives 4.8 and so 5 segments, while 1.3 counts as 1 and gives
    // 12.
    if (m_ProgressLabel && m_Slider)
        m_ProgressLabel->text = Segments(static_cast<int>(
            std::lround(std::clamp(m_Slider->NormalizedValue(), 0.f, 1.f) * static_cast<float>(m_Segments))));
}

std::string LevelHeader::Segments(int i_Count)
{
    std::string text;
    for (int i = 0; i < i_Count; ++i)
        text += kSegment;
    return text;
}

void LevelHeader::DescribeFields(rk::Fields<LevelHeader>& f)
{
    f("m_LevelLabel", &LevelHeader::m_LevelLabel)("m_CoinsLabel", &LevelHeader::m_CoinsLabel)(
        "m_BarLabel", &LevelHeader::m_BarLabel)("m_ProgressLabel", &LevelHeader::m_ProgressLabel)(
        "m_Slider", &LevelHeader::m_Slider)("m_Segments", &LevelHeader::m_Segments);
}
