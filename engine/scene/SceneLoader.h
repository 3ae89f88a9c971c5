#pragma once
// Builds object trees from scene, prefab and clone documents, in fixed phases: build every object and
// read its fields in table order, resolve references, then run SetRefs. Waking is the LoadTransaction's
// Commit.

#include "engine/scene/ObjectPath.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rk
{

class AssetCache;
class Component;
struct ComponentType;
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
        // The parent object, or null for a root.
        GameObject* parent;
        // The scene a root goes into.
        Scene* scene;
    };

    // Builds the prefab's root entry and resolves its references against that root alone.
    GameObject* BuildTemplate(const Prefab& prefab, Placement placement, int depth,
                              std::optional<bool> active);
    // Reads an object entry (or prefab instance) at nesting `depth`; `activeOverride` beats its "active".
    GameObject* ReadEntry(const nlohmann::json& entry, FieldReadContext& context, Placement placement,
                          int depth, std::optional<bool> activeOverride = {});
    // Builds the prefab an entry names, refusing cycles and deep nesting, then applies its overrides.
    GameObject* ReadPrefabInstance(const nlohmann::json& entry, FieldReadContext& context,
                                   Placement placement, int depth);
    // Reads "layer" as a layer name or a number from 0 to 31.
    void ReadLayer(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    // Reads the entry's "transform" into the object's transform.
    void ReadTransform(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    // Reads the entry's "components" array.
    void ReadComponents(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    // Adds and reads one component entry.
    void ReadComponent(const nlohmann::json& json, GameObject& object, FieldReadContext& context);
    // Reads the entry's "children" one level deeper.
    void ReadChildren(const nlohmann::json& json, GameObject& object, FieldReadContext& context, int depth);
    // Points every pending reference at its target; throws SceneError for a missing or mistyped one.
    void Resolve(FieldReadContext& context, const DocumentRoots& roots,
                 const std::vector<Object*>& externals);
    // Runs SetRefs on the components recorded since `first`, in reading order, then forgets them.
    void FindControls(std::size_t first);

    // The world objects are created in.
    World& m_World;
    // Collects the top-level objects so a failed load can undo them.
    LoadTransaction& m_Transaction;
    // Where prefabs and asset references load from.
    AssetCache& m_Assets;
    // Prefabs being built, outermost first, to catch a prefab that contains itself.
    std::vector<std::string> m_PrefabChain;
    // A component built by this load whose type finds its controls by name.
    struct ControlSearch
    {
        // The component.
        Component* component;
        // Its type's SetRefs call.
        const ComponentType* type;
        // The file it was read from.
        std::string file;
        // JSON pointer of its entry.
        std::string jsonPath;
    };
    // Components waiting for their SetRefs; each document's share is run and dropped once it resolved.
    std::vector<ControlSearch> m_ControlSearches;
};

} // namespace rk
