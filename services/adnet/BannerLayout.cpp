/*
 * Sizes the banner in two steps: density gives a scale, then the scaled screen height picks a
 * tier, which PixelHeight and PixelWidth share so the two sizes match.
 */
#include "services/adnet/BannerLayout.h"

#include <algorithm>
#include <cmath>

namespace services
{

namespace
{
// The density at which one unit is one pixel.
constexpr float kBaselineDpi = 160.0f;

float UnitHeight(float scale, int screenHeight)
{
    // Both limits are strict: at 320 dpi the scale is 2, so a 1440 pixel high screen still gets 50
    // units, 100 pixels.
    if (float(screenHeight) > scale * 720.0f)
        return 90.0f;
    return float(screenHeight) > scale * 400.0f ? 50.0f : 32.0f;
}
} // namespace

int BannerLayout::PixelHeight(float dpi, int screenHeight)
{
    const float scale = dpi / kBaselineDpi;
    return int(std::nearbyint(scale * UnitHeight(scale, screenHeight)));
}

int BannerLayout::PixelWidth(float dpi, int screenHeight, int screenWidth)
{
    const float scale = dpi / kBaselineDpi;
    const float units = UnitHeight(scale, screenHeight) == 90.0f ? 728.0f : 320.0f;
    return std::min(screenWidth, int(std::nearbyint(scale * units)));
}

float BannerLayout::EffectiveDpi(float dpi)
{
    return dpi > 0.0f ? dpi : kBaselineDpi;
}

} // namespace services
