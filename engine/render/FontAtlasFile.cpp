#include "engine/render/FontAtlasFile.h"

#include "engine/render/CacheFile.h"
#include "engine/render/Font.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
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

// An FNV-style hash of the font file, so a different font never matches a cached atlas. It takes eight bytes
// a step (a byte a step took a millisecond over the UI font, every start), folding the high bits down after
// each multiply so that every byte reaches every bit.
std::uint64_t HashOf(const std::vector<unsigned char>& bytes)
{
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t))
    {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof(word));
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 32;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ bytes[at]) * kPrime;
    return hash;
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
    if (!CacheFile::Get(in, baked.width) || !CacheFile::Get(in, baked.height) ||
        !CacheFile::Get(in, glyphCount) || !CacheFile::Get(in, baked.scale) ||
        !CacheFile::Get(in, baked.ascent) || !CacheFile::Get(in, baked.descent) ||
        !CacheFile::Get(in, baked.distanceScale) || baked.width == 0 || baked.height == 0 ||
        baked.width > kMaxSide || baked.height > kMaxSide || glyphCount > kMaxGlyphs)
        return false;
    for (std::uint32_t i = 0; i < glyphCount; ++i)
    {
        char32_t codepoint = 0;
        Font::Glyph glyph{};
        if (!CacheFile::Get(in, codepoint) || !CacheFile::Get(in, glyph))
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

// Where the atlas of `header` is kept in `folder`.
std::filesystem::path PathOf(const std::filesystem::path& folder, const Header& header)
{
    return folder / ("font-" + std::to_string(header.fontHash) + "-" +
                     std::to_string(static_cast<int>(header.bakeSize * 100.0f)) + ".atlas");
}

} // namespace

std::filesystem::path FontAtlasFile::PathFor(const std::filesystem::path& folder, const Font& font)
{
    return PathOf(folder, HeaderFor(font.m_FileData, font.m_BakeSize));
}

bool FontAtlasFile::Read(const std::filesystem::path& folder, Font& font)
{
    // The font file is hashed once, for the file's name and for its header.
    const Header expected = HeaderFor(font.m_FileData, font.m_BakeSize);
    std::ifstream in(PathOf(folder, expected), std::ios::binary);
    Header header{};
    Baked baked;
    if (!in || !CacheFile::Get(in, header) || !Matches(header, expected) || !ReadBaked(in, baked))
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
    const Header header = HeaderFor(font.m_FileData, font.m_BakeSize);
    return CacheFile::Write(PathOf(folder, header),
                            [&font, &header](std::ostream& out)
                            {
                                CacheFile::Put(out, header);
                                CacheFile::Put(out, static_cast<std::uint32_t>(font.m_AtlasWidth));
                                CacheFile::Put(out, static_cast<std::uint32_t>(font.m_AtlasHeight));
                                CacheFile::Put(out, static_cast<std::uint32_t>(font.m_Glyphs.size()));
                                CacheFile::Put(out, font.m_Scale);
                                CacheFile::Put(out, font.m_Ascent);
                                CacheFile::Put(out, font.m_Descent);
                                CacheFile::Put(out, font.m_DistanceScale);
                                for (const auto& [codepoint, glyph] : font.m_Glyphs)
                                {
                                    CacheFile::Put(out, codepoint);
                                    CacheFile::Put(out, glyph);
                                }
                                out.write(reinterpret_cast<const char*>(font.m_Atlas.data()),
                                          static_cast<std::streamsize>(font.m_Atlas.size()));
                            });
}

} // namespace rk
