/*
 * Locates the assets folder by testing places in order for a scenes folder. Find takes
 * RK_ASSETS_DIR or goes through the list that Candidates builds upwards from the executable, and
 * the first place that Holds accepts wins.
 */
#include "app/AssetFolder.h"

#include <cstdlib>

namespace
{

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where /proc/self/exe cannot be read, the working directory stands in.
    return error ? std::filesystem::current_path(error) : self.parent_path();
}

} // namespace

std::optional<std::filesystem::path> AssetFolder::Find(std::string& problem)
{
    if (const char* chosen = std::getenv("RK_ASSETS_DIR"); chosen && *chosen)
    {
        // A wrong choice ends the search with a problem instead of quietly using another folder.
        if (Holds(chosen))
            return std::filesystem::absolute(chosen);
        problem = "RK_ASSETS_DIR=" + std::string(chosen) + " is not an assets folder (it has no scenes/)";
        return std::nullopt;
    }
    const std::vector<std::filesystem::path> candidates = Candidates(ExecutableFolder());
    for (const std::filesystem::path& candidate : candidates)
        if (Holds(candidate))
            return candidate;
    problem = "no assets folder beside the executable (looked for assets/ and share/relaykick/ in " +
              ExecutableFolder().string() + " and above); set RK_ASSETS_DIR";
    return std::nullopt;
}

std::vector<std::filesystem::path> AssetFolder::Candidates(const std::filesystem::path& executableFolder)
{
    std::vector<std::filesystem::path> candidates;
    for (std::filesystem::path folder = executableFolder;; folder = folder.parent_path())
    {
        candidates.push_back(folder / "assets");
        candidates.push_back(folder / "share" / "relaykick");
        // The root is its own parent, so the walk ends after adding it: /opt/rk/bin gives eight
        // candidates, from /opt/rk/bin/assets to /share/relaykick.
        if (folder == folder.parent_path())
            break;
    }
    return candidates;
}

bool AssetFolder::Holds(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "scenes", error);
}
