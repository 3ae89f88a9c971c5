#pragma once
// Loads animation assets by their path under the assets folder and keeps each one loaded once.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace rk
{

// A cache of clips and controllers read from files under one root folder.
class AnimationAssets
{
public:
    // A cache reading from `root` (asset paths are relative to it).
    explicit AnimationAssets(std::filesystem::path root);

    // The process-wide cache, rooted at "assets" in the working directory unless moved.
    static AnimationAssets& Shared();

    // The folder asset paths are relative to.
    const std::filesystem::path& root() const { return m_Root; }
    // Moves the root and forgets everything loaded from the old one.
    void SetRoot(std::filesystem::path root);

    // The clip at `assetPath`; throws AnimationLoadError when it cannot be read.
    std::shared_ptr<const AnimationClip> Clip(const std::string& assetPath);
    // The controller at `assetPath`, its clips loaded too; throws AnimationLoadError on a bad file.
    std::shared_ptr<const AnimatorController> Controller(const std::string& assetPath);

private:
    std::filesystem::path m_Root;
    std::map<std::string, std::shared_ptr<const AnimationClip>> m_Clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> m_Controllers;
};

} // namespace rk
