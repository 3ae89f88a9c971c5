#include "engine/render/Font.h"

#include "engine/log/Log.h"
#include "engine/render/FontAtlasFile.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace rk
{
namespace
{

// Distance-field margin around each glyph in bake pixels; it bounds the widest outline at bake size.
constexpr int kPadding = 8;
constexpr unsigned char kEdgeValue = 128;
// Gap between packed glyphs so bilinear filtering never picks up a neighbour.
constexpr int kGap = 1;
constexpr char32_t kFallback = U'?';

// Printable ASCII and Latin-1: what the game's texts and player-facing numbers need.
bool IsBaked(char32_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes decode as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
    {
        return lead;
    }
    const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
    {
        return 0xFFFD;
    }
    // A broken sequence becomes one replacement character together with the continuation bytes it has.
    char32_t result = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
    {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        {
            return 0xFFFD;
        }
        const auto next = static_cast<unsigned char>(text[i]);
        result = (result << 6) | (next & 0x3F);
        ++i;
    }
    return result;
}

// Larger than any font the game would ship; such a file is refused rather than read into memory.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

// The whole file in one read (a stream iterator copies the font's 700 KB a character at a time); empty when
// it is no regular file, is too large or cannot be read.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
    if (error || size == 0 || size > kMaxFontBytes)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    return bytes;
}

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Whether `bytes` start like a TrueType font whose table directory and tables lie inside the file.
// stb_truetype trusts the offsets it reads, so a cut or foreign file would make it read past the end.
bool HoldsItsTables(const std::vector<unsigned char>& bytes)
{
    constexpr std::size_t kDirectory = 12;
    constexpr std::size_t kRecord = 16;
    if (bytes.size() < kDirectory || stbtt_GetFontOffsetForIndex(bytes.data(), 0) != 0)
        return false;
    const std::size_t tables = BigEndian(bytes, 4, 2);
    if (bytes.size() < kDirectory + tables * kRecord)
        return false;
    for (std::size_t i = 0; i < tables; ++i)
    {
        const std::size_t record = kDirectory + i * kRecord;
        const std::uint64_t end =
            std::uint64_t{BigEndian(bytes, record + 8, 4)} + BigEndian(bytes, record + 12, 4);
        if (end > bytes.size())
            return false;
    }
    return true;
}

struct RawGlyph
{
    char32_t codepoint;
    unsigned char* bitmap;
    int width;
    int height;
    int xoff;
    int yoff;
    int atlasX;
    int atlasY;
};

} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, float bakeSize,
                                 const std::filesystem::path& cacheFolder)
{
    std::shared_ptr<Font> font(new Font());
    font->m_FileData = ReadBytes(path);
    font->m_Info = std::make_unique<stbtt_fontinfo>();
    if (!HoldsItsTables(font->m_FileData) ||
        stbtt_InitFont(font->m_Info.get(), font->m_FileData.data(), 0) == 0)
    {
        RK_LOG_ERROR("Font: cannot read a TrueType font from {}", path);
        return nullptr;
    }
    font->m_BakeSize = bakeSize;
    if (!cacheFolder.empty() && FontAtlasFile::Read(cacheFolder, *font))
        return font;
    if (!font->Bake(bakeSize))
    {
        RK_LOG_ERROR("Font: {} has no glyphs for Latin text", path);
        return nullptr;
    }
    if (!cacheFolder.empty() && !FontAtlasFile::Write(cacheFolder, *font))
        RK_LOG_WARN("Font: cannot keep the baked atlas in {}", cacheFolder.string());
    return font;
}

Font::~Font() = default;

bool Font::Bake(float bakeSize)
{
    m_BakeSize = bakeSize;
    m_Scale = stbtt_ScaleForPixelHeight(m_Info.get(), bakeSize);
    m_DistanceScale = static_cast<float>(kEdgeValue) / kPadding;
    int ascent = 0;
    int descent = 0;
    stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, nullptr);
    m_Ascent = static_cast<float>(ascent) * m_Scale;
    m_Descent = static_cast<float>(descent) * m_Scale;

    // Shelf packing: glyphs left to right, a new row when the current one is full.
    std::vector<RawGlyph> raw;
    int penX = 0;
    int penY = 0;
    int rowHeight = 0;
    for (char32_t c = 0x20; c <= 0xFF; ++c)
    {
        if (!IsBaked(c) || stbtt_FindGlyphIndex(m_Info.get(), static_cast<int>(c)) == 0)
        {
            continue;
        }
        RawGlyph glyph{c, nullptr, 0, 0, 0, 0, 0, 0};
        glyph.bitmap =
            stbtt_GetCodepointSDF(m_Info.get(), m_Scale, static_cast<int>(c), kPadding, kEdgeValue,
                                  m_DistanceScale, &glyph.width, &glyph.height, &glyph.xoff, &glyph.yoff);
        if (penX + glyph.width > m_AtlasWidth)
        {
            penX = 0;
            penY += rowHeight + kGap;
            rowHeight = 0;
        }
        glyph.atlasX = penX;
        glyph.atlasY = penY;
        penX += glyph.width + kGap;
        rowHeight = std::max(rowHeight, glyph.height);
        raw.push_back(glyph);
    }
    m_AtlasHeight = 1;
    while (m_AtlasHeight < penY + rowHeight)
    {
        m_AtlasHeight *= 2;
    }
    m_Atlas.assign(static_cast<std::size_t>(m_AtlasWidth) * m_AtlasHeight, 0);

    const glm::vec2 atlasSize(static_cast<float>(m_AtlasWidth), static_cast<float>(m_AtlasHeight));
    for (const RawGlyph& glyph : raw)
    {
        for (int row = 0; row < glyph.height; ++row)
        {
            std::copy_n(glyph.bitmap + static_cast<std::ptrdiff_t>(row) * glyph.width, glyph.width,
                        m_Atlas.begin() + static_cast<std::ptrdiff_t>(glyph.atlasY + row) * m_AtlasWidth +
                            glyph.atlasX);
        }
        stbtt_FreeSDF(glyph.bitmap, nullptr);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(m_Info.get(), static_cast<int>(glyph.codepoint), &advance, &bearing);
        const glm::vec2 size(static_cast<float>(glyph.width), static_cast<float>(glyph.height));
        const glm::vec2 corner(static_cast<float>(glyph.atlasX), static_cast<float>(glyph.atlasY));
        m_Glyphs[glyph.codepoint] =
            Glyph{corner / atlasSize,
                  (corner + size) / atlasSize,
                  {static_cast<float>(glyph.xoff), -static_cast<float>(glyph.yoff) - size.y},
                  size,
                  static_cast<float>(advance) * m_Scale};
    }
    return m_Glyphs.contains(kFallback);
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint) const
{
    const auto found = m_Glyphs.find(codepoint);
    return found != m_Glyphs.end() ? found->second : m_Glyphs.at(kFallback);
}

float Font::Layout(std::string_view utf8, float pixelSize, const GlyphVisitor& visit) const
{
    const float scale = pixelSize / m_BakeSize;
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const char32_t codepoint = NextCodepoint(utf8, i);
        if (previous != 0)
        {
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(m_Info.get(), static_cast<int>(previous),
                                                                    static_cast<int>(codepoint))) *
                   m_Scale * scale;
        }
        const Glyph& glyph = GlyphFor(codepoint);
        if (visit && glyph.size.x > 0.0f)
        {
            visit(glyph, pen, scale);
        }
        pen += glyph.advance * scale;
        previous = codepoint;
    }
    return pen;
}

float Font::Measure(std::string_view utf8, float pixelSize) const
{
    return Layout(utf8, pixelSize, nullptr);
}

} // namespace rk
