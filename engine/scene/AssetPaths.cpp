/*
 * Joins asset paths to a process-wide root folder guarded by a mutex; callers test a path with
 * IsValid before Resolve, which checks nothing itself.
 */
#include "engine/scene/AssetPaths.h"

#include <cstdlib>
#include <mutex>

namespace rk
{

namespace
{

std::mutex g_RootMutex;
std::filesystem::path g_Root;

std::filesystem::path DefaultRoot()
{
    if (const char* fromEnvironment = std::getenv("RK_ASSETS_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return "assets";
}

} // namespace

std::filesystem::path AssetPaths::Root()
{
    std::lock_guard lock(g_RootMutex);
    // The environment is read again on each call while no root is set.
    return g_Root.empty() ? DefaultRoot() : g_Root;
}

void AssetPaths::SetRoot(std::filesystem::path root)
{
    std::lock_guard lock(g_RootMutex);
    g_Root = std::move(root);
}

bool AssetPaths::IsValid(const std::string& assetPath)
{
    // Documents name assets relative to the folder; an escape would read arbitrary files.
    const std::filesystem::path path(assetPath);
    if (assetPath.empty() || path.is_absolute() || path.has_root_name())
        return false;
    // Normalising first lets "a/../b" pass as "b", while "a/../../b" becomes "../b" and is
    // refused.
    for (const auto& part : path.lexically_normal())
        if (part == "..")
            return false;
    return true;
}

std::filesystem::path AssetPaths::Resolve(const std::string& assetPath)
{
    // An absolute right-hand side would replace the root, hence the IsValid precondition.
    return Root() / std::filesystem::path(assetPath);
}

} // namespace rk
