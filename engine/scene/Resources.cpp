/*
 * Finds JSON documents under the resources folder and matches them to registered asset types by
 * their "type" member. One directory scan feeds two users with different ideas of failure: the
 * search by type logs a broken document and goes on, while the full check lets the first error
 * out. The loads themselves go through the current world's asset cache.
 */
#include "engine/scene/Resources.h"

#include "engine/log/Log.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace rk
{

std::string Resources::AssetPathOf(const std::string& path)
{
    // The extension is optional: "levels/Level1" and "levels/Level1.json" both give
    // "resources/levels/Level1.json".
    return "resources/" + (path.ends_with(".json") ? path : path + ".json");
}

bool Resources::Exists(const std::string& assetPath)
{
    // With an error code, a file system failure counts as "does not exist" instead of throwing.
    std::error_code error;
    return AssetPaths::IsValid(assetPath) &&
           std::filesystem::is_regular_file(AssetPaths::Resolve(assetPath), error);
}

std::string Resources::RegisteredName(std::type_index type)
{
    const AssetType* asset = TypeRegistry::Instance().FindAsset(type);
    // An asset type that is registered but is no configuration type is refused as well.
    if (!asset || !asset->configuration)
        throw std::logic_error(std::string("configuration asset type not registered: ") + type.name());
    return asset->name;
}

std::vector<std::string> Resources::DocumentsOfType(const std::string& typeName)
{
    std::vector<std::string> matches;
    for (const std::string& assetPath : Documents())
    {
        try
        {
            const nlohmann::json document = AssetDocument::Load(assetPath);
            const auto type = document.find("type");
            // A document without a string "type" is passed over without an error.
            if (type != document.end() && type->is_string() &&
                type->get_ref<const std::string&>() == typeName)
                matches.push_back(assetPath);
        }
        catch (const SceneError& broken)
        {
            // One broken document must not hide the others; it is reported when loaded by name.
            RK_LOG_ERROR("skipping resource: {}", broken.what());
        }
    }
    return matches;
}

std::vector<std::string> Resources::Documents()
{
    std::vector<std::string> documents;
    const std::filesystem::path root = AssetPaths::Root();
    std::error_code error;
    // A missing resources folder sets the error at once and gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root / "resources", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file() && it->path().extension() == ".json")
            documents.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes results and the first reported error
    // repeatable.
    std::sort(documents.begin(), documents.end());
    return documents;
}

void Resources::CheckAll()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    AssetCache& cache = AssetCache::Of(World::Current());
    std::set<std::string> typesFound;
    for (const std::string& assetPath : Documents())
    {
        const nlohmann::json document = AssetDocument::Load(assetPath);
        const auto type = document.find("type");
        const AssetType* asset = type != document.end() && type->is_string()
                                     ? registry.FindAsset(type->get_ref<const std::string&>())
                                     : nullptr;
        // Documents of other kinds are only required to be readable.
        if (!asset || !asset->configuration)
            continue;
        // Loading runs the type's own reader, so errors inside the document come out here too.
        cache.Load(asset->type, assetPath);
        typesFound.insert(asset->name);
    }
    // The document may have any name under resources; the error names the default one, such as
    // "resources/GameConfig.json" for type "GameConfig".
    for (const AssetType* asset : registry.ConfigurationAssets())
        if (!typesFound.contains(asset->name))
            throw SceneError(AssetDocument::FileName(AssetPathOf(asset->name)), "",
                             "cannot open the file (no configuration asset of type \"" + asset->name +
                                 "\" under resources/)");
}

} // namespace rk
