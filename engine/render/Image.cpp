/*
 * Keeps RGBA pixels in one tightly packed byte array and loads, saves, flips and shrinks them. The
 * pixel methods rely on that array holding width * height * 4 bytes, with pixel (x, y) starting at
 * byte (y * width + x) * 4, and they expect coordinates inside the image. Loading and saving log a
 * failure and report it through the return value.
 */
#include "engine/render/Image.h"

#include "engine/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace rk
{

Image::Image(int width, int height, glm::u8vec4 fill)
    : m_Width(width), m_Height(height), m_Bytes(static_cast<std::size_t>(width) * height * 4)
{
    for (std::size_t i = 0; i < m_Bytes.size(); i += 4)
    {
        std::memcpy(&m_Bytes[i], &fill, 4);
    }
}

std::optional<Image> Image::Load(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can take
    // width * height * 4 bytes; `channels` only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
    {
        RK_LOG_ERROR("Image: cannot read {}: {}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.m_Bytes.data(), data, image.m_Bytes.size());
    stbi_image_free(data);
    return image;
}

bool Image::SavePng(const std::string& path) const
{
    // The last argument is the length of a row in bytes, and stb_image_write returns 0 when it
    // fails.
    if (Empty() || stbi_write_png(path.c_str(), m_Width, m_Height, 4, m_Bytes.data(), m_Width * 4) == 0)
    {
        RK_LOG_ERROR("Image: cannot write {} ({}x{})", path, m_Width, m_Height);
        return false;
    }
    return true;
}

glm::u8vec4 Image::Pixel(int x, int y) const
{
    glm::u8vec4 color;
    std::memcpy(&color, &m_Bytes[(static_cast<std::size_t>(y) * m_Width + x) * 4], 4);
    return color;
}

void Image::SetPixel(int x, int y, glm::u8vec4 color)
{
    std::memcpy(&m_Bytes[(static_cast<std::size_t>(y) * m_Width + x) * 4], &color, 4);
}

void Image::FlipVertically()
{
    const std::size_t stride = static_cast<std::size_t>(m_Width) * 4;
    // The two rows move towards each other until they meet: of 5 rows, 0 swaps with 4 and 1 with
    // 3, while row 2 stays.
    for (int top = 0, bottom = m_Height - 1; top < bottom; ++top, --bottom)
    {
        std::swap_ranges(m_Bytes.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         m_Bytes.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         m_Bytes.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

Image Image::HalfSize() const
{
    Image half(std::max(m_Width / 2, 1), std::max(m_Height / 2, 1));
    // A side of 1 has no second column or row, so its step is 0 and the same pixel is read twice,
    // which leaves the mean unchanged. A 5x1 image becomes 2x1, made from columns 0 to 3.
    const int stepX = m_Width > 1 ? 1 : 0;
    const int stepY = m_Height > 1 ? 1 : 0;
    const std::size_t stride = static_cast<std::size_t>(m_Width) * 4;
    std::uint8_t* out = half.m_Bytes.data();
    for (int y = 0; y < half.m_Height; ++y)
    {
        const std::uint8_t* top = m_Bytes.data() + static_cast<std::size_t>(2 * y) * stride;
        const std::uint8_t* bottom = top + stepY * stride;
        for (int x = 0; x < half.m_Width; ++x)
        {
            const std::size_t left = static_cast<std::size_t>(2 * x) * 4;
            const std::size_t right = left + static_cast<std::size_t>(stepX) * 4;
            for (std::size_t c = 0; c < 4; ++c)
            {
                // Adding 2 before dividing by 4 rounds to the nearest value: 1, 2, 2 and 2 sum to
                // 7 and give 9 / 4 = 2, where plain division would give 1.
                const int sum = top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

} // namespace rk
