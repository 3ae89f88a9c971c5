/*
 * Tells the scene's type registry how to load clips, controllers and skins by asset type name, and
 * registers the Animator component. Each loader returns its result as a pointer to const void, so
 * the type_index beside it records the real type.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkinDescription.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

void RegisterAnimTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterAssetType(
        AssetType{"AnimationClip", std::type_index(typeid(AnimationClip)),
                  [](const std::string& assetPath, AssetCache&)
                  { return std::shared_ptr<const void>(AnimationClip::Load(assetPath)); },
                  false});
    // A controller's clips go through the same cache, so models sharing clips share one copy.
    registry.RegisterAssetType(AssetType{"AnimatorController", std::type_index(typeid(AnimatorController)),
                                         [](const std::string& assetPath, AssetCache& cache)
                                         {
                                             // The controller loader is handed a function that
                                             // fetches each clip from the cache that is loading
                                             // the controller. It captures that cache by
                                             // reference, so it must not be called after the cache
                                             // is gone.
                                             return std::shared_ptr<const void>(AnimatorController::Load(
                                                 assetPath, [&cache](const std::string& clip)
                                                 { return cache.Load<AnimationClip>(clip); }));
                                         },
                                         false});
    registry.RegisterAssetType(
        AssetType{"CharacterSkin", std::type_index(typeid(SkinDescription)),
                  [](const std::string& assetPath, AssetCache&)
                  { return std::shared_ptr<const void>(SkinDescription::Load(assetPath)); },
                  false});
    // The string is the name the component is registered under.
    registry.RegisterComponent<Animator>("Animator");
}

} // namespace rk
