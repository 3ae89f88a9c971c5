#pragma once
// A TrueType font baked into a signed-distance atlas, so text stays sharp at any size and can carry
// an outline; also lays out and measures text on the CPU, with or without a GPU.

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace rk
{

// Glyphs of Latin text with their atlas places and metrics.
class Font
{
public:
    // One baked glyph; distances are in pixels at the bake size, y up from the baseline.
    struct Glyph
    {
        // Atlas texture coordinates of the glyph's top-left corner (v grows downwards in the atlas).
        glm::vec2 uvMin;
        // Atlas texture coordinates of the glyph's bottom-right corner.
        glm::vec2 uvMax;
        // Bottom-left corner of the glyph's quad relative to the pen on the baseline.
        glm::vec2 offset;
        // Quad size.
        glm::vec2 size;
        // Pen advance after the glyph.
        float advance;
    };

    // Receives each glyph placed by Layout and the pen position it starts from, scaled to the text size.
    using GlyphVisitor = std::function<void(const Glyph& glyph, float penX, float scale)>;

    // The bold sans-serif font the game's UI uses.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Loads the TrueType file at `path` and bakes it at `bakeSize` pixels; null (logged) on failure. With a
    // `cacheFolder`, the bake is read from there when an earlier run left it, and left there otherwise.
    static std::shared_ptr<Font> Load(const std::string& path = kDefaultPath, float bakeSize = 48.0f,
                                      const std::filesystem::path& cacheFolder = {});
    // Releases the font data.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width in pixels of `utf8` at `pixelSize` (the font's full line height).
    float Measure(std::string_view utf8, float pixelSize) const;
    // Places every glyph of `utf8` at `pixelSize` and calls `visit` for each; returns the total width.
    float Layout(std::string_view utf8, float pixelSize, const GlyphVisitor& visit) const;
    // Height of the tallest glyphs above the baseline at `pixelSize`.
    float Ascent(float pixelSize) const { return m_Ascent * pixelSize / m_BakeSize; }
    // Depth of the lowest glyphs below the baseline at `pixelSize` (negative).
    float Descent(float pixelSize) const { return m_Descent * pixelSize / m_BakeSize; }

    // Atlas width in pixels.
    int AtlasWidth() const { return m_AtlasWidth; }
    // Atlas height in pixels.
    int AtlasHeight() const { return m_AtlasHeight; }
    // Atlas distance values, one byte per pixel, rows from the top; 128 is the glyph edge.
    const std::vector<std::uint8_t>& Atlas() const { return m_Atlas; }
    // Distance-field units per bake pixel, used by shaders to turn atlas values into pixel distances.
    float DistanceScale() const { return m_DistanceScale; }
    // The glyph for `codepoint`, or the fallback glyph when the font lacks it.
    const Glyph& GlyphFor(char32_t codepoint) const;

private:
    friend class FontAtlasFile;

    Font() = default;
    // Renders the glyph set as distance fields at `bakeSize` pixels and packs them into the atlas.
    bool Bake(float bakeSize);

    // The font file, which stb_truetype reads from for as long as the font lives.
    std::vector<unsigned char> m_FileData;
    // stb_truetype's view of the file.
    std::unique_ptr<stbtt_fontinfo> m_Info;
    // Baked glyphs by code point.
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    // One byte of distance per atlas pixel.
    std::vector<std::uint8_t> m_Atlas;
    // Atlas width in pixels.
    int m_AtlasWidth = 1024;
    // Atlas height in pixels, as tall as the packed rows need.
    int m_AtlasHeight = 0;
    // Pixel size the glyphs were baked at.
    float m_BakeSize = 48.0f;
    // Font units to baked pixels.
    float m_Scale = 1.0f;
    // Ascent in baked pixels.
    float m_Ascent = 0.0f;
    // Descent in baked pixels (negative).
    float m_Descent = 0.0f;
    // Distance-field value change per baked pixel.
    float m_DistanceScale = 16.0f;
};

} // namespace rk
