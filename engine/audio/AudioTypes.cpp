#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

namespace rk
{

namespace
{
// Clip references go through the audio library, so a registered sound name works where a file path does.
std::shared_ptr<const void> LoadClip(const std::string& reference, AssetCache&)
{
    try
    {
        return AudioLibrary::Get(reference);
    }
    catch (const std::runtime_error& error)
    {
        throw SceneError(AssetDocument::FileName(reference), "", error.what());
    }
}
} // namespace

void RegisterAudioTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<AudioSource>("AudioSource");
    registry.RegisterAssetType(AssetType{"AudioClip", std::type_index(typeid(AudioClip)), LoadClip, false});
}

} // namespace rk
