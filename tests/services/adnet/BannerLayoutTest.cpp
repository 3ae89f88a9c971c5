/*
 * Checks the banner size arithmetic as plain functions of density, screen height and screen width,
 * with no world or renderer.
 */
#include "services/adnet/BannerLayout.h"

#include <gtest/gtest.h>

namespace
{

using services::BannerLayout;

TEST(BannerLayoutTest, TheHeightFollowsTheDensityAndTheScreenHeight)
{
    struct Case
    {
        float dpi;
        int screenHeight;
        int pixels;
    };
    // Density over 160 is the scale: 320 dpi makes 1280 pixels 640 units tall, which takes the
    // 50-unit banner, hence 100 pixels. Heights of 400 and 401 sit on either side of a step.
    for (const Case& c : {Case{160.0f, 1920, 90}, Case{320.0f, 1280, 100}, Case{160.0f, 400, 32},
                          Case{160.0f, 401, 50}, Case{160.0f, 720, 50}, Case{0.0f, 1920, 0},
                          // 1.5 × 50 = 75; 1.75 × 32 = 56 (halves would round to the even neighbour)
                          Case{240.0f, 1000, 75}, Case{280.0f, 600, 56}})
        EXPECT_EQ(BannerLayout::PixelHeight(c.dpi, c.screenHeight), c.pixels)
            << c.dpi << " dpi, " << c.screenHeight << " px";
}

TEST(BannerLayoutTest, TheCreativeIsAStandardWidthNeverWiderThanTheScreen)
{
    EXPECT_EQ(BannerLayout::PixelWidth(160.0f, 1920, 1080), 728);
    EXPECT_EQ(BannerLayout::PixelWidth(160.0f, 1920, 540), 540);
    // 320 units at scale 2 give 640, which fits within 1080.
    EXPECT_EQ(BannerLayout::PixelWidth(320.0f, 1280, 1080), 640);
}

TEST(BannerLayoutTest, ADesktopWithoutADensityIsSizedAtTheBaseline)
{
    EXPECT_EQ(BannerLayout::EffectiveDpi(0.0f), 160.0f);
    EXPECT_EQ(BannerLayout::EffectiveDpi(320.0f), 320.0f);
}

} // namespace
