#pragma once
// A video file among the assets, named by its path; the player opens the file when prepared.

#include <string>

namespace rk
{

// The clip asset: where its file is.
struct VideoClip
{
    // The asset path under the assets folder ("video/CrossPromo.mp4").
    std::string assetPath;
    // The file on disk.
    std::string filePath;
};

} // namespace rk
