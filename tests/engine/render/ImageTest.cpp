#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace rk
{
namespace
{

TEST(Image, FlipSwapsRowsTopToBottom)
{
    Image image(2, 3);
    image.SetPixel(1, 0, {1, 2, 3, 4});
    image.SetPixel(0, 1, {9, 9, 9, 9});
    image.FlipVertically();
    EXPECT_EQ(image.Pixel(1, 2), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(image.Pixel(0, 1), glm::u8vec4(9, 9, 9, 9)) << "the middle row stays";
    EXPECT_EQ(image.Pixel(1, 0), glm::u8vec4(0, 0, 0, 0));
}

TEST(Image, PngRoundTripKeepsEveryByte)
{
    Image image(5, 4, {10, 20, 30, 255});
    image.SetPixel(4, 3, {200, 100, 50, 128});
    const std::string path = (std::filesystem::temp_directory_path() / "rk_image_test.png").string();
    ASSERT_TRUE(image.SavePng(path));
    const std::optional<Image> loaded = Image::Load(path);
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Bytes(), image.Bytes());
}

TEST(Image, FailuresAreReportedNotHidden)
{
    EXPECT_FALSE(Image::Load("/nonexistent/picture.png").has_value());
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/picture.png"));
    EXPECT_FALSE(Image().SavePng((std::filesystem::temp_directory_path() / "rk_empty.png").string()));
}

} // namespace
} // namespace rk
