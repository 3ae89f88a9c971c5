/*
 * Exercises Image on tiny pictures whose results can be worked out by hand: flipping rows, saving
 * and reloading a PNG, the failure results of both file calls, and halving. The halving test runs
 * a table of cases, each holding a source picture painted from a function of x and y together with
 * the exact pixels expected back.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace rk
{
namespace
{

TEST(Image, FlipSwapsRowsTopToBottom)
{
    // Row y moves to height - 1 - y, so with three rows 0 becomes 2 and row 1 maps to itself.
    Image image(2, 3);
    image.SetPixel(1, 0, {1, 2, 3, 4});
    image.SetPixel(0, 1, {9, 9, 9, 9});
    image.FlipVertically();
    EXPECT_EQ(image.Pixel(1, 2), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(image.Pixel(0, 1), glm::u8vec4(9, 9, 9, 9)) << "the middle row stays";
    // Unset pixels read as zero, so a zero here shows that the old bottom row came up and that row
    // 0 was not merely copied down.
    EXPECT_EQ(image.Pixel(1, 0), glm::u8vec4(0, 0, 0, 0));
}

TEST(Image, PngRoundTripKeepsEveryByte)
{
    Image image(5, 4, {10, 20, 30, 255});
    image.SetPixel(4, 3, {200, 100, 50, 128});
    const std::string path = (std::filesystem::temp_directory_path() / "rk_image_test.png").string();
    ASSERT_TRUE(image.SavePng(path));
    const std::optional<Image> loaded = Image::Load(path);
    // Removed before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // would leave the picture in the temp directory.
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Bytes(), image.Bytes());
}

TEST(Image, FailuresAreReportedNotHidden)
{
    EXPECT_FALSE(Image::Load("/nonexistent/picture.png").has_value());
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/picture.png"));
    // The round trip test writes to this same directory, so the refusal comes from the
    // default-constructed image and not from the path.
    EXPECT_FALSE(Image().SavePng((std::filesystem::temp_directory_path() / "rk_empty.png").string()));
}

// A `width` x `height` image whose pixel (x, y) is `colour(x, y)`.
Image Painted(int width, int height, glm::u8vec4 (*colour)(int, int))
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, colour(x, y));
    return image;
}

struct HalfSizeCase
{
    const char* what;
    Image source;
    int width;
    int height;
    // Expected pixels of the half-size image, row by row.
    std::vector<glm::u8vec4> pixels;
};

TEST(Image, HalfSizeAveragesEachTwoByTwoBlock)
{
    // Neither lambda captures anything, since `Painted` takes a plain function pointer. The mean
    // of 0 and 255 is 127.5, which must round up to 128. Blue keeps its full share although its
    // alpha is 0, so colours are not weighted by alpha.
    const auto stripes = [](int x, int)
    { return x % 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 0); };
    // For the block at x 2..3, y 0..1 red is (20 + 30 + 20 + 30) / 4 = 25 and blue (2 + 3 + 3 + 4)
    // / 4 = 3. In a single row blue is (0 + 1) / 2 = 0.5, rounded to 1.
    const auto ramp = [](int x, int y) { return glm::u8vec4(x * 10, y * 10, x + y, 255); };
    const std::vector<HalfSizeCase> cases = {
        {"stripes blend, alpha too", Painted(2, 2, stripes), 1, 1, {{128, 0, 128, 128}}},
        {"each block its own mean, rounded", Painted(4, 2, ramp), 2, 1, {{5, 5, 1, 255}, {25, 5, 3, 255}}},
        {"an odd last column is left out", Painted(3, 2, ramp), 1, 1, {{5, 5, 1, 255}}},
        {"a single row halves its width only", Painted(4, 1, ramp), 2, 1, {{5, 0, 1, 255}, {25, 0, 3, 255}}},
        {"a single column halves its height only",
         Painted(1, 4, ramp),
         1,
         2,
         {{0, 5, 1, 255}, {0, 25, 3, 255}}},
        {"one pixel stays itself", Painted(1, 1, ramp), 1, 1, {{0, 0, 0, 255}}},
    };
    for (const HalfSizeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Image half = c.source.HalfSize();
        // Sizes are asserted first because the loop below takes its coordinates from the expected
        // size.
        ASSERT_EQ(half.Width(), c.width);
        ASSERT_EQ(half.Height(), c.height);
        for (int i = 0; i < c.width * c.height; ++i)
            EXPECT_EQ(half.Pixel(i % c.width, i / c.width), c.pixels[static_cast<std::size_t>(i)])
                << "pixel " << i;
    }
}

} // namespace
} // namespace rk
