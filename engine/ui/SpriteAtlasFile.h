#pragma once
// The painted UI sprite atlas kept in a cache folder, so a start-up reads it instead of painting it again.

#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace rk
{

// One file per folder, tagged with the key of the build that painted it: the sprites are drawn by code, so
// a file another build wrote is never read (it is painted over instead).
class SpriteAtlasFile
{
public:
    // The file in `folder`.
    static std::filesystem::path PathIn(const std::filesystem::path& folder);
    // The atlas of `size` (width, height) kept in `folder` under `key`; nothing when there is none, it is
    // damaged, of another size or was written under another key.
    static std::optional<Image> Read(const std::filesystem::path& folder, std::uint64_t key, glm::ivec2 size);
    // Keeps `atlas` in `folder` under `key`, creating the folder; false when it cannot.
    static bool Write(const std::filesystem::path& folder, std::uint64_t key, const Image& atlas);
    // A key for the running program's build: the size and modification time of its executable; 0 when they
    // cannot be read (nothing is then kept).
    static std::uint64_t ProgramKey();
};

} // namespace rk
