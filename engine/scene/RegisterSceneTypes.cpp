/*
 * Teaches the type registry how to load a prefab, by reading the asset's text and handing it to
 * Prefab::FromText.
 */
#include "engine/scene/RegisterSceneTypes.h"

#include "engine/scene/AssetDocument.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

void RegisterSceneTypes()
{
    TypeRegistry::Instance().RegisterAssetType(
        AssetType{"Prefab", std::type_index(typeid(Prefab)),
                  [](const std::string& assetPath, AssetCache&)
                  {
                      // The untyped pointer shares ownership, so the prefab is still destroyed as
                      // a Prefab.
                      return std::shared_ptr<const void>(Prefab::FromText(
                          AssetDocument::ReadText(assetPath), AssetDocument::FileName(assetPath), assetPath));
                  },
                  false});
}

} // namespace rk
