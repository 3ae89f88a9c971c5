/*
 * Loads animation clips and controllers on first request and hands out shared pointers to the
 * cached copies, keyed by path relative to a root folder. Controllers fetch their clips through
 * the same clip cache.
 */
#include "engine/anim/AnimationAssets.h"

namespace rk
{

AnimationAssets::AnimationAssets(std::filesystem::path root) : m_Root(std::move(root)) {}

AnimationAssets& AnimationAssets::Shared()
{
    static AnimationAssets shared("assets");
    return shared;
}

void AnimationAssets::SetRoot(std::filesystem::path root)
{
    m_Root = std::move(root);
    // The keys are relative paths, so entries loaded under the old root would otherwise answer for
    // the new one.
    m_Clips.clear();
    m_Controllers.clear();
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& assetPath)
{
    auto& slot = m_Clips[assetPath];
    if (!slot)
        slot = AnimationClip::Load(m_Root / assetPath);
    return slot;
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(const std::string& assetPath)
{
    if (const auto found = m_Controllers.find(assetPath); found != m_Controllers.end())
        return found->second;
    auto controller =
        AnimatorController::Load(m_Root / assetPath, [this](const std::string& clip) { return Clip(clip); });
    m_Controllers.emplace(assetPath, controller);
    return controller;
}

} // namespace rk
