// Writes the cross-promotion clip: two figures on a pitch passing a ball back and forth, drawn here
// and encoded with the engine's encoder, so the game ships no video taken from elsewhere.
//   make_promo_clip OUT.mp4

#include "engine/render/Image.h"
#include "engine/video/VideoEncoder.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <cmath>
#include <cstdio>

namespace
{
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFramesPerSecond = 25;
// Two seconds at 25 frames per second, one second for each pass of the ball.
constexpr int kFrames = 50;

// `t` must stay within 0 to 1, or a channel could leave the byte range when converted back.
glm::u8vec4 Mix(glm::u8vec4 a, glm::u8vec4 b, float t)
{
    return glm::u8vec4(glm::mix(glm::vec4(a), glm::vec4(b), t));
}

// Pixels outside the image are skipped, so a disc may hang over an edge.
void Disc(rk::Image& image, glm::vec2 centre, float radius, glm::u8vec4 color)
{
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x)
            if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() &&
                std::hypot(x - centre.x, y - centre.y) <= radius)
                image.SetPixel(x, y, color);
}

// The body is 19 pixels wide and written without a bounds check, so `x` must keep at least 9
// pixels from either side. The head's lower edge meets the top of the body.
void Figure(rk::Image& image, float x, glm::u8vec4 shirt)
{
    const float ground = kHeight * 0.78f;
    for (int y = static_cast<int>(ground - 46); y < static_cast<int>(ground); ++y)
        for (int dx = -9; dx <= 9; ++dx)
            image.SetPixel(static_cast<int>(x) + dx, y, shirt);
    Disc(image, {x, ground - 56}, 10, {255, 214, 170, 255});
}

rk::Image Picture(int frame)
{
    rk::Image image(kWidth, kHeight);
    const float horizon = kHeight * 0.62f;
    for (int y = 0; y < kHeight; ++y)
    {
        const glm::u8vec4 row =
            y < horizon ? Mix({86, 170, 255, 255}, {190, 230, 255, 255}, y / horizon)
                        : Mix({96, 200, 96, 255}, {60, 160, 70, 255}, (y - horizon) / (kHeight - horizon));
        for (int x = 0; x < kWidth; ++x)
            image.SetPixel(x, y, row);
    }
    const float left = kWidth * 0.18f;
    const float right = kWidth * 0.82f;
    Figure(image, left, {255, 120, 40, 255});
    Figure(image, right, {255, 120, 40, 255});
    // One pass per half of the clip: out to the right, then back.
    const float phase = static_cast<float>(frame % (kFrames / 2)) / (kFrames / 2);
    // Frame 25 restarts the phase at 0 with the ends swapped, so the ball turns at the right
    // figure; frame 49 leaves it just short of the left one, where a repeat of the clip picks it
    // up.
    const bool back = frame >= kFrames / 2;
    const float x = back ? glm::mix(right, left, phase) : glm::mix(left, right, phase);
    // The parabola is 0 at both figures and peaks at 81 pixels halfway through the pass.
    const float height = 4.0f * phase * (1.0f - phase) * kHeight * 0.45f;
    const float ground = kHeight * 0.78f - 40;
    // Drawn first and 4 pixels lower, so the white ball covers all but a dark rim beneath it.
    Disc(image, {x, ground - height + 4}, 7, {40, 60, 40, 120});
    Disc(image, {x, ground - height}, 7, {255, 255, 255, 255});
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_promo_clip OUT.mp4\n");
        return 2;
    }
    auto encoder = rk::VideoEncoder::Create(argv[1], kWidth, kHeight, kFramesPerSecond);
    if (!encoder)
        return 1;
    for (int frame = 0; frame < kFrames; ++frame)
        if (!encoder->Add(Picture(frame)))
            return 1;
    // The clip counts as written only if finishing succeeds too; a failure at any stage exits with
    // 1, wrong usage with 2.
    return encoder->Finish() ? 0 : 1;
}
