#pragma once
// Where the banner sits: its height from the screen's density and height, and its creative's width.

namespace services
{

// The bottom banner's size in pixels.
class BannerLayout
{
public:
    // 90, 50 or 32 density-independent units by the screen's height, in pixels rounded half to even;
    // 0 when the density is 0.
    static int PixelHeight(float dpi, int screenHeight);
    // The creative's width: 728 units for the tall banner, else 320, never wider than the screen.
    static int PixelWidth(float dpi, int screenHeight, int screenWidth);
    // The density to size by: a desktop reports none, and there one pixel is one unit.
    static float EffectiveDpi(float dpi);
};

} // namespace services
