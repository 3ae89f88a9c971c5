#include "engine/scene/TemplateCheckMemo.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"

#include <nlohmann/json.hpp>

#include <set>
#include <utility>
#include <vector>

namespace rk
{

namespace
{

constexpr int kLayerCount = 32;

// Layers are named by the game and can be renamed at run time; templates name them.
std::vector<std::string> LayerNames()
{
    std::vector<std::string> names;
    for (int layer = 0; layer < kLayerCount; ++layer)
        names.push_back(LayerMask::LayerToName(layer));
    return names;
}

} // namespace

struct TemplateCheckMemo::Passed
{
    // What a check saw of one asset file: whether it was there, and its bytes in short.
    struct File
    {
        bool present = false;
        std::size_t size = 0;
        std::size_t hash = 0;

        bool operator==(const File&) const = default;
        // The file of `assetPath` as it is now. Every asset loader reads through AssetDocument, so a file it
        // cannot read is one no build could have used either.
        static File At(const std::string& assetPath)
        {
            try
            {
                const std::string bytes = AssetDocument::ReadText(assetPath);
                return {true, bytes.size(), std::hash<std::string>{}(bytes)};
            }
            catch (const SceneError&)
            {
                return {};
            }
        }
    };

    nlohmann::json root;
    std::vector<std::string> layers;
    // Every asset the build asked for, by path, as its file was.
    std::vector<std::pair<std::string, File>> assets;
};

TemplateCheckMemo::TemplateCheckMemo(Inspection inspect) : m_Inspect(std::move(inspect)) {}

TemplateCheckMemo::~TemplateCheckMemo() = default;

void TemplateCheckMemo::Check(const Prefab& prefab)
{
    if (StillPasses(prefab))
        return;
    Remember(prefab, Build(prefab));
}

bool TemplateCheckMemo::StillPasses(const Prefab& prefab) const
{
    std::lock_guard lock(m_Mutex);
    const auto found = m_Passed.find(prefab.fileName());
    if (found == m_Passed.end())
        return false;
    const Passed& passed = *found->second;
    if (passed.root != prefab.root() || passed.layers != LayerNames())
        return false;
    for (const auto& [assetPath, file] : passed.assets)
        if (Passed::File::At(assetPath) != file)
            return false;
    return true;
}

std::vector<AssetCache::Key> TemplateCheckMemo::Build(const Prefab& prefab)
{
    AssetCache& cache = AssetCache::Of(World::Current());
    std::vector<AssetCache::Key> requests;
    struct Recording
    {
        AssetCache& cache;
        std::vector<AssetCache::Key>* outer;
        std::vector<AssetCache::Key>& requests;
        ~Recording()
        {
            cache.RecordRequests(outer);
            if (outer)
                outer->insert(outer->end(), requests.begin(), requests.end());
        }
    } recording{cache, cache.RecordRequests(&requests), requests};
    ++m_Builds;
    CheckInstantiate(prefab,
                     [this, &prefab](const GameObject& root)
                     {
                         if (m_Inspect)
                             m_Inspect(prefab, root);
                     });
    return requests;
}

void TemplateCheckMemo::Remember(const Prefab& prefab, const std::vector<AssetCache::Key>& requests)
{
    auto passed = std::make_unique<Passed>();
    passed->root = prefab.root();
    passed->layers = LayerNames();
    std::set<std::string> assetPaths;
    for (const AssetCache::Key& request : requests)
        if (assetPaths.insert(request.second).second)
            passed->assets.emplace_back(request.second, Passed::File::At(request.second));
    std::lock_guard lock(m_Mutex);
    m_Passed[prefab.fileName()] = std::move(passed);
}

} // namespace rk
