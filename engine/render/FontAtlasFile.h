#pragma once
// The baked atlas of a font kept in a cache folder, so a start-up reads it instead of baking it again.

#include <filesystem>

namespace rk
{

class Font;

// One file per font file and bake size; a file of another format, font or size is never read.
class FontAtlasFile
{
public:
    // Bump whenever the bake's output changes (padding, glyph set, packing): older files are then ignored.
    static constexpr unsigned kFormat = 1;

    // Fills `font`'s atlas, glyphs and metrics from its file in `folder`; false when there is none that fits.
    static bool Read(const std::filesystem::path& folder, Font& font);
    // Writes `font`'s baked atlas into `folder`, created when missing; false when it cannot.
    static bool Write(const std::filesystem::path& folder, const Font& font);
    // The file in `folder` for `font`: named after a hash of the font's bytes and the bake size.
    static std::filesystem::path PathFor(const std::filesystem::path& folder, const Font& font);
};

} // namespace rk
