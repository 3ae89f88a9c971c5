#include "engine/render/FontAtlasFile.h"

#include "engine/render/Font.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace rk
{
namespace
{

constexpr char kMagic[4] = {'R', 'K', 'F', 'A'};
// Far above any real atlas: a damaged size field must not make us allocate gigabytes.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint32_t kMaxGlyphs = 65536;

// FNV-1a over the font file: a different font never matches a cached atlas.
std::uint64_t HashOf(const std::vector<unsigned char>& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Plain values in the machine's own layout: the cache never leaves the machine that wrote it.
template <class T>
void Put(std::ostream& out, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool Get(std::istream& in, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// The header that must match for a file to be read.
struct Header
{
    char magic[4];
    unsigned format;
    std::uint64_t fontHash;
    float bakeSize;
};

Header HeaderFor(const std::vector<unsigned char>& fontData, float bakeSize)
{
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.format = FontAtlasFile::kFormat;
    header.fontHash = HashOf(fontData);
    header.bakeSize = bakeSize;
    return header;
}

// What a file holds besides its header.
struct Baked
{
    float scale = 1.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float distanceScale = 1.0f;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::unordered_map<char32_t, Font::Glyph> glyphs;
    std::vector<std::uint8_t> atlas;
};

bool ReadBaked(std::istream& in, Baked& baked)
{
    std::uint32_t glyphCount = 0;
    if (!Get(in, baked.width) || !Get(in, baked.height) || !Get(in, glyphCount) || !Get(in, baked.scale) ||
        !Get(in, baked.ascent) || !Get(in, baked.descent) || !Get(in, baked.distanceScale) ||
        baked.width == 0 || baked.height == 0 || baked.width > kMaxSide || baked.height > kMaxSide ||
        glyphCount > kMaxGlyphs)
        return false;
    for (std::uint32_t i = 0; i < glyphCount; ++i)
    {
        char32_t codepoint = 0;
        Font::Glyph glyph{};
        if (!Get(in, codepoint) || !Get(in, glyph))
            return false;
        baked.glyphs[codepoint] = glyph;
    }
    baked.atlas.resize(static_cast<std::size_t>(baked.width) * baked.height);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(baked.atlas.data()),
                                     static_cast<std::streamsize>(baked.atlas.size())));
}

bool Matches(const Header& a, const Header& b)
{
    return std::memcmp(a.magic, b.magic, sizeof(a.magic)) == 0 && a.format == b.format &&
           a.fontHash == b.fontHash && a.bakeSize == b.bakeSize;
}

} // namespace

std::filesystem::path FontAtlasFile::PathFor(const std::filesystem::path& folder, const Font& font)
{
    const Header header = HeaderFor(font.m_FileData, font.m_BakeSize);
    return folder / ("font-" + std::to_string(header.fontHash) + "-" +
                     std::to_string(static_cast<int>(header.bakeSize * 100.0f)) + ".atlas");
}

bool FontAtlasFile::Read(const std::filesystem::path& folder, Font& font)
{
    std::ifstream in(PathFor(folder, font), std::ios::binary);
    Header header{};
    Baked baked;
    if (!in || !Get(in, header) || !Matches(header, HeaderFor(font.m_FileData, font.m_BakeSize)) ||
        !ReadBaked(in, baked))
        return false;
    // Everything read: only now does the font take the cached bake.
    font.m_Scale = baked.scale;
    font.m_Ascent = baked.ascent;
    font.m_Descent = baked.descent;
    font.m_DistanceScale = baked.distanceScale;
    font.m_AtlasWidth = static_cast<int>(baked.width);
    font.m_AtlasHeight = static_cast<int>(baked.height);
    font.m_Glyphs = std::move(baked.glyphs);
    font.m_Atlas = std::move(baked.atlas);
    return true;
}

bool FontAtlasFile::Write(const std::filesystem::path& folder, const Font& font)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = PathFor(folder, font);
    // Written aside and renamed into place, so a reader never sees half a file.
    const std::filesystem::path partial = path.string() + "." + std::to_string(getpid()) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Put(out, HeaderFor(font.m_FileData, font.m_BakeSize));
        Put(out, static_cast<std::uint32_t>(font.m_AtlasWidth));
        Put(out, static_cast<std::uint32_t>(font.m_AtlasHeight));
        Put(out, static_cast<std::uint32_t>(font.m_Glyphs.size()));
        Put(out, font.m_Scale);
        Put(out, font.m_Ascent);
        Put(out, font.m_Descent);
        Put(out, font.m_DistanceScale);
        for (const auto& [codepoint, glyph] : font.m_Glyphs)
        {
            Put(out, codepoint);
            Put(out, glyph);
        }
        out.write(reinterpret_cast<const char*>(font.m_Atlas.data()),
                  static_cast<std::streamsize>(font.m_Atlas.size()));
        if (!out.flush())
        {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed)
        std::filesystem::remove(partial, error);
    return !renamed;
}

} // namespace rk
