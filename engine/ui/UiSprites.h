#pragma once
// The built-in UI sprites, drawn by our own code into one RGBA atlas so the whole UI shares a texture.

#include "engine/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{

class SpriteCell;

// One atlas of anti-aliased sprites in square cells plus a white block for plain shapes. Sprite names:
// "Panel", "Button", "Circle", "Ring", "Coin", "Star", "Finger", "Logo", "VibrationOn", "VibrationOff",
// "MusicOn", "MusicOff", "SoundOn", "SoundOff", "Settings", "Close", "Play", "Rays", "Knob", "Track".
class UiSprites
{
public:
    // One sprite's place in the atlas.
    struct Sprite
    {
        // Its name.
        std::string name;
        // Texture rectangle (u0, v0, u1, v1), v0 at the image top.
        glm::vec4 uv{0.0f};
        // Width of the corners kept unstretched when the sprite is nine-sliced, as a fraction of the
        // cell (0: stretched whole).
        float border = 0.0f;
        // Size in canvas units the border is drawn at, for a sprite of one cell.
        float borderUnits = 0.0f;
    };

    // Atlas width in pixels; it is as high as its rows of cells (AtlasHeight).
    static constexpr int kAtlasWidth = 1024;
    // Side of one sprite cell in pixels.
    static constexpr int kCellSize = 128;
    // Transparent pixels between neighbouring cells: filtering at a sampled edge, even from the smaller
    // mipmaps, reads only this gap and never a neighbour's drawing.
    static constexpr int kCellGap = 16;

    // The process's sprites, laid out on first use.
    static const UiSprites& Instance();
    // From now on an atlas is read from `folder` when the build with `key` painted it there, else painted
    // and kept there (an empty folder or a key of 0 keeps nothing). Call before the atlas is first drawn.
    static void KeepPaintedIn(const std::filesystem::path& folder, std::uint64_t key);
    // Lays every sprite out in the atlas; the pixels are drawn when first asked for.
    UiSprites();

    // The atlas picture, drawn on the first call: a renderer without pixels never needs it.
    const Image& Atlas() const;
    // The sprite called `name`, or null.
    const Sprite* Find(std::string_view name) const;
    // Every sprite in atlas order.
    const std::vector<Sprite>& All() const { return m_Sprites; }
    // Texture rectangle inside the white block, for plain shapes.
    glm::vec4 WhiteUv() const { return m_WhiteUv; }
    // Atlas height in pixels: the rows of cells and the gaps around them, no more (every pixel is uploaded).
    int AtlasHeight() const { return m_AtlasHeight; }

private:
    // Reserves the next free cell; returns its top-left pixel.
    glm::ivec2 NextCell();
    // Texture rectangle of the cell at `origin`, shrunk by `inset` pixels on every side.
    glm::vec4 CellUv(glm::ivec2 origin, float inset = 0.0f) const;
    // Draws every laid-out cell into a fresh atlas.
    void Paint() const;
    // Reads the atlas kept by this build, or paints it and keeps it.
    void ReadOrPaint() const;

    // One cell to draw: where, and how.
    struct Painting
    {
        // Top-left pixel of the cell.
        glm::ivec2 origin;
        // Draws the sprite into its cell.
        std::function<void(SpriteCell&)> draw;
    };

    // The cells to draw, in atlas order.
    std::vector<Painting> m_Paintings;
    // Set once the atlas is drawn; the process's sprites may be asked for from more than one thread.
    mutable std::once_flag m_Painted;
    // The picture, empty until drawn.
    mutable Image m_Atlas;
    // Sprites in atlas order.
    std::vector<Sprite> m_Sprites;
    // Texture rectangle of the white block's inside.
    glm::vec4 m_WhiteUv{0.0f};
    // Index of the next free cell, row by row.
    int m_NextCell = 0;
    // Height of the atlas in pixels.
    int m_AtlasHeight = 0;
};

} // namespace rk
