#pragma once
// Where asset files live: "assets" under the working directory unless RK_ASSETS_DIR or a setter says
// otherwise.

#include <filesystem>
#include <string>

namespace rk
{

// The assets folder and the mapping from asset paths to files.
class AssetPaths
{
public:
    // The assets folder in use.
    static std::filesystem::path Root();
    // Uses `root` as the assets folder from now on (an empty path restores the default).
    static void SetRoot(std::filesystem::path root);
    // Whether `assetPath` is relative and stays inside the assets folder.
    static bool IsValid(const std::string& assetPath);
    // The file of `assetPath`; the caller has checked IsValid.
    static std::filesystem::path Resolve(const std::string& assetPath);
};

} // namespace rk
