#pragma once
// Where the game's assets are, whatever folder the executable was started from.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds the assets folder: RK_ASSETS_DIR when set, else beside the executable.
class AssetFolder
{
public:
    // The assets folder, or nothing with `problem` naming the places looked at.
    static std::optional<std::filesystem::path> Find(std::string& problem);
    // The folders tried for an executable in `executableFolder`, nearest first: an "assets" folder or an
    // installed "share/relaykick" in that folder or any folder above it.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder);
    // Whether `folder` looks like an assets folder (it holds the scenes).
    static bool Holds(const std::filesystem::path& folder);
};
