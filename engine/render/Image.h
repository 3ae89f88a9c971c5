#pragma once
// An 8-bit RGBA picture in memory: textures to upload and screenshots to save.

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rk
{

// Pixels stored row by row from the top row down, four bytes each (R, G, B, A).
class Image
{
public:
    // An empty image.
    Image() = default;
    // A `width` x `height` image filled with `fill`.
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    // Reads a PNG, JPEG or other file stb_image understands; nothing (with a logged reason) on failure.
    static std::optional<Image> Load(const std::string& path);
    // Writes the image as a PNG; false (with a logged reason) on failure.
    bool SavePng(const std::string& path) const;

    // Width in pixels.
    int Width() const { return m_Width; }
    // Height in pixels.
    int Height() const { return m_Height; }
    // Whether the image has no pixels.
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    // The pixel in column x, row y (row 0 at the top).
    glm::u8vec4 Pixel(int x, int y) const;
    // Sets the pixel in column x, row y (row 0 at the top).
    void SetPixel(int x, int y, glm::u8vec4 color);
    // The raw bytes, row by row from the top.
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    // The raw bytes for writing, row by row from the top.
    std::vector<std::uint8_t>& MutableBytes() { return m_Bytes; }
    // Turns the image upside down (OpenGL reads rows from the bottom).
    void FlipVertically();
    // The next smaller mipmap level: half the width and height (at least 1), each pixel the rounded mean
    // of the 2x2 block it covers (an odd last column or row is left out, a side of 1 is kept).
    Image HalfSize() const;

private:
    // Width in pixels.
    int m_Width = 0;
    // Height in pixels.
    int m_Height = 0;
    // RGBA bytes, row by row from the top.
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace rk
