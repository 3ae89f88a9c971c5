#include "engine/ui/SpriteAtlasFile.h"

#include "engine/render/CacheFile.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace rk
{
namespace
{

constexpr char kSpriteMagic[4] = {'R', 'K', 'S', 'A'};
// 2: the atlas is as high as its cells, no longer square.
constexpr std::uint32_t kSpriteFormat = 2;

// What must match for a file to be read.
struct SpriteHeader
{
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::int32_t width;
    std::int32_t height;
};

SpriteHeader SpriteHeaderFor(std::uint64_t key, glm::ivec2 size)
{
    SpriteHeader header{};
    std::memcpy(header.magic, kSpriteMagic, sizeof(kSpriteMagic));
    header.format = kSpriteFormat;
    header.key = key;
    header.width = size.x;
    header.height = size.y;
    return header;
}

bool SameHeader(const SpriteHeader& a, const SpriteHeader& b)
{
    return std::memcmp(a.magic, b.magic, sizeof(a.magic)) == 0 && a.format == b.format && a.key == b.key &&
           a.width == b.width && a.height == b.height;
}

} // namespace

std::filesystem::path SpriteAtlasFile::PathIn(const std::filesystem::path& folder)
{
    return folder / "ui-sprites.atlas";
}

std::optional<Image> SpriteAtlasFile::Read(const std::filesystem::path& folder, std::uint64_t key,
                                           glm::ivec2 size)
{
    std::ifstream in(PathIn(folder), std::ios::binary);
    SpriteHeader header{};
    const SpriteHeader expected = SpriteHeaderFor(key, size);
    if (key == 0 || !in || !CacheFile::Get(in, header) || !SameHeader(header, expected))
        return std::nullopt;
    Image atlas(size.x, size.y);
    std::vector<std::uint8_t>& bytes = atlas.MutableBytes();
    // A file cut short or with bytes after the atlas is not the atlas that was written.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    return atlas;
}

bool SpriteAtlasFile::Write(const std::filesystem::path& folder, std::uint64_t key, const Image& atlas)
{
    if (key == 0 || atlas.Empty())
        return false;
    return CacheFile::Write(PathIn(folder),
                            [&](std::ostream& out)
                            {
                                CacheFile::Put(out, SpriteHeaderFor(key, {atlas.Width(), atlas.Height()}));
                                out.write(reinterpret_cast<const char*>(atlas.Bytes().data()),
                                          static_cast<std::streamsize>(atlas.Bytes().size()));
                            });
}

std::uint64_t SpriteAtlasFile::ProgramKey()
{
#ifdef __EMSCRIPTEN__
    // A page has no program file to date; its cache folder is packed with its module by the build that
    // painted the atlas in it, so one fixed key is this build's.
    return 1;
#else
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto size = error ? 0 : std::filesystem::file_size(program, error);
    const auto modified =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(program, error);
    if (error)
        return 0;
    const auto ticks = static_cast<std::uint64_t>(modified.time_since_epoch().count());
    // Mixed so that neither a size nor a time alone can make another build's key.
    return (ticks * 1099511628211ull) ^ (static_cast<std::uint64_t>(size) + 0x9e3779b97f4a7c15ull);
#endif
}

} // namespace rk
