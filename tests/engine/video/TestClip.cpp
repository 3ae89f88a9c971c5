/*
 * ColourOf fixes a colour for each index, WriteClip encodes the colours in that order, and IndexOf
 * searches for the match in a decoded picture, which is how tests know what they were given.
 */
#include "TestClip.h"

#include "engine/video/VideoEncoder.h"

#include <glm/common.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace video_test
{

glm::u8vec4 ColourOf(int index)
{
    // Red climbs by 40 and wraps: index 5 gives 220, index 6 gives 40. It repeats after 11
    // pictures, but blue alternates, so colours stay distinct for 22.
    return {static_cast<std::uint8_t>(20 + index * 40 % 220),
            static_cast<std::uint8_t>(230 - index * 40 % 220),
            static_cast<std::uint8_t>(index % 2 ? 200 : 60), 255};
}

int IndexOf(const rk::Image& image, int pictures)
{
    const glm::ivec4 centre(image.Pixel(image.Width() / 2, image.Height() / 2));
    for (int index = 0; index < pictures; ++index)
    {
        const glm::ivec4 difference = glm::abs(centre - glm::ivec4(ColourOf(index)));
        // The encoder is lossy; flat pictures come back within a few levels.
        if (difference.r < 12 && difference.g < 12 && difference.b < 12)
            return index;
    }
    return -1;
}

void WriteClip(const std::filesystem::path& path, int pictures)
{
    auto encoder = rk::VideoEncoder::Create(path.string(), kClipWidth, kClipHeight, kClipRate);
    ASSERT_NE(encoder, nullptr);
    for (int index = 0; index < pictures; ++index)
        ASSERT_TRUE(encoder->Add(rk::Image(kClipWidth, kClipHeight, ColourOf(index))));
    ASSERT_TRUE(encoder->Finish());
}

TempFolder::TempFolder()
{
    // The process id separates test programs running side by side, the counter the folders within
    // one.
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("rk_video_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(m_Path);
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failures instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace video_test
