#include "web/StartWarmUp.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

void StartWarmUp::Queue(rk::World& world)
{
    rk::SceneManager& scenes = rk::SceneManager::Of(world);
    scenes.RunWhileHeld(
        [&world, &scenes]
        {
            // Queued after the configuration check, which loads the templates. Each template and sound is a
            // step of its own, so no held frame grows long enough to stretch the loading scene's wait.
            for (const auto& prefab : rk::AssetCache::Of(world).LoadedOf<rk::Prefab>())
                scenes.RunWhileHeld([prefab] { prefab->root(); });
            for (const std::string& sound : rk::AudioLibrary::RegisteredSounds())
                scenes.RunWhileHeld([sound] { rk::AudioLibrary::Get(sound); });
        });
}
