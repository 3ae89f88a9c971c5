#pragma once
// Names a texture a renderer created; 0 is the built-in plain white texture.

#include <cstdint>

namespace rk
{

// Handle of a renderer texture.
using TextureId = std::uint32_t;
// The plain white texture, used for untextured 2D shapes.
inline constexpr TextureId kWhiteTexture = 0;
// The font atlas, used by text.
inline constexpr TextureId kFontTexture = 1;

} // namespace rk
