#include "engine/scene/Prefab.h"

#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/SceneError.h"

#include <nlohmann/json.hpp>

namespace rk
{

Prefab::Prefab(nlohmann::json document, std::string fileName, std::string assetPath)
    : m_Document(std::make_unique<const nlohmann::json>(std::move(document))),
      m_FileName(std::move(fileName)), m_AssetPath(std::move(assetPath))
{
    AssetDocument::CheckFormat(*m_Document, m_FileName);
    for (const auto& item : m_Document->items())
        if (item.key() != "format" && item.key() != "objects")
            throw SceneError(m_FileName, "/" + item.key(), "unknown field \"" + item.key() + "\"");
    const auto objects = m_Document->find("objects");
    if (objects == m_Document->end())
        throw SceneError(m_FileName, "/objects", "missing objects");
    // Instantiate hands back one object, so a template has exactly one root.
    if (!objects->is_array() || objects->size() != 1)
        throw SceneError(m_FileName, "/objects",
                         "expected an array of exactly one root object, got " +
                             FieldReadContext::Describe(*objects));
}

Prefab::~Prefab() = default;

const nlohmann::json& Prefab::root() const
{
    return (*m_Document)["objects"][0];
}

std::shared_ptr<const Prefab> Prefab::FromText(const std::string& text, const std::string& fileName)
{
    return std::make_shared<const Prefab>(AssetDocument::Parse(text, fileName), fileName);
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& assetPath)
{
    return AssetCache::Of(World::Current()).Load<Prefab>(assetPath);
}

} // namespace rk
