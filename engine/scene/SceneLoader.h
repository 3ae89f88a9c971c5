#pragma once
// Builds object trees from scene, prefab and clone documents, in fixed phases: build every object and
// read its fields in table order, then resolve references. Waking is the LoadTransaction's Commit.

#include "engine/scene/ObjectPath.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rk
{

class AssetCache;
class FieldReadContext;
class GameObject;
class LoadTransaction;
class Object;
class Prefab;
class Scene;
class World;

// One loader per load; every object it builds is tracked by the transaction. Throws SceneError.
class SceneLoader
{
public:
    // A loader building into `world` whose top-level objects `transaction` tracks.
    SceneLoader(World& world, LoadTransaction& transaction);

    // Builds every root of the scene `document` (read from `fileName`) into `scene`.
    std::vector<GameObject*> BuildScene(const nlohmann::json& document, const std::string& fileName,
                                        Scene& scene);
    // Builds a fresh tree from `prefab` under `parent` (or as a root of the active scene).
    GameObject* BuildPrefab(const Prefab& prefab, GameObject* parent);
    // Builds one object entry; {"external": i} tokens point at `externals[i]`.
    GameObject* BuildObject(const nlohmann::json& entry, const std::string& fileName, GameObject* parent,
                            const std::vector<Object*>& externals);

private:
    // Where a new object goes.
    struct Placement
    {
        GameObject* parent;
        Scene* scene;
    };

    GameObject* BuildTemplate(const Prefab& prefab, Placement placement, int depth,
                              std::optional<bool> active);
    GameObject* ReadEntry(const nlohmann::json& entry, FieldReadContext& context, Placement placement,
                          int depth, std::optional<bool> activeOverride = {});
    GameObject* ReadPrefabInstance(const nlohmann::json& entry, FieldReadContext& context,
                                   Placement placement, int depth);
    void ReadLayer(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    void ReadTransform(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    void ReadComponents(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    void ReadComponent(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    void ReadChildren(const nlohmann::json& json, GameObject& object, FieldReadContext& context, int depth);
    void Resolve(FieldReadContext& context, const DocumentRoots& roots,
                 const std::vector<Object*>& externals);

    World& m_World;
    LoadTransaction& m_Transaction;
    AssetCache& m_Assets;
    std::vector<std::string> m_PrefabChain;
};

} // namespace rk
