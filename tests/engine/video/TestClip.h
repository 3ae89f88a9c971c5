#pragma once
// Small clips made at test time with the engine's encoder: every picture one flat colour told by its index.

#include "engine/render/Image.h"

#include <filesystem>
#include <string>

namespace video_test
{

// Pictures per second of the test clips.
inline constexpr int kClipRate = 10;
// Picture size of the test clips.
inline constexpr int kClipWidth = 64;
inline constexpr int kClipHeight = 48;

// The flat colour of picture `index`.
glm::u8vec4 ColourOf(int index);
// Which picture `image` shows, by its centre colour; -1 when none matches.
int IndexOf(const rk::Image& image, int pictures);
// Writes a clip of `pictures` pictures to `path`; fails the test when it cannot.
void WriteClip(const std::filesystem::path& path, int pictures);
// A fresh folder for one test's files, removed with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // A file path inside the folder.
    std::string File(const std::string& name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
};

} // namespace video_test
