// Bakes, at build time, what the page would otherwise make on every start: the font's atlas and the
// painted UI sprites, written into the folder packed beside the module as its cache folder.
// Usage: node relaykick-start-cache.js FOLDER

#include "engine/render/Font.h"
#include "engine/ui/SpriteAtlasFile.h"
#include "engine/ui/UiSprites.h"

#include <filesystem>
#include <iostream>

namespace
{
// The size the page's renderer bakes the font at (app/AppPlatform.cpp); a file of another size is refused
// there, so a mismatch costs the bake, never a wrong font.
constexpr float kBakeSize = 48.0f;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: relaykick-start-cache FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Font::Load keeps the bake in the folder it is given.
    if (!rk::Font::Load(rk::Font::kDefaultPath, kBakeSize, folder))
        return 1;
    rk::UiSprites::KeepPaintedIn(folder, rk::SpriteAtlasFile::ProgramKey());
    rk::UiSprites::Instance().Atlas();
    const bool kept = std::filesystem::exists(rk::SpriteAtlasFile::PathIn(folder));
    if (!kept)
        std::cerr << "relaykick-start-cache: the sprites could not be kept in " << folder.string() << '\n';
    return kept ? 0 : 1;
}
