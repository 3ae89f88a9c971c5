#include "engine/video/RegisterVideoTypes.h"

#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

#include <filesystem>

namespace rk
{

namespace
{
// A clip is only located here: the file is opened when a player prepares it, so a scene load stays cheap.
std::shared_ptr<const void> LocateClip(const std::string& assetPath, AssetCache&)
{
    if (!AssetPaths::IsValid(assetPath))
        throw SceneError(assetPath, "", "not a path inside the assets folder");
    const std::filesystem::path file = AssetPaths::Resolve(assetPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw SceneError(AssetDocument::FileName(assetPath), "", "video clip not found");
    return std::make_shared<const VideoClip>(VideoClip{assetPath, file.string()});
}
} // namespace

void RegisterVideoTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterAssetType(AssetType{"VideoClip", std::type_index(typeid(VideoClip)), LocateClip, false});
    registry.RegisterComponent<VideoPlayer>("VideoPlayer");
}

} // namespace rk
