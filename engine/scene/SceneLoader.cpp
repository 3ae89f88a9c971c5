/*
 * Builds game objects from JSON in three passes. ReadEntry creates an object, its components and
 * its children recursively, while references wait in the read context and control searches in
 * m_ControlSearches. Resolve then turns the references into pointers, and FindControls runs the
 * searches last, once the whole tree exists. A nested prefab goes through all three passes with
 * its own context before the outer document continues. Top-level objects are handed to the
 * transaction as soon as they are created, and whether they are kept is decided there, not here.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/LoadTransaction.h"
#include "engine/scene/PendingReference.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RefFinder.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TransformFields.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace rk
{

namespace
{

// Deeper trees than this are certainly broken files; the limit keeps recursion off the stack's edge.
constexpr int kMaxDepth = 64;
// Prefabs inside prefabs nest at most this deep.
constexpr std::size_t kMaxPrefabNesting = 16;

// Makes a misspelt key an error at its own path instead of a setting that silently has no effect.
void RejectUnknownKeys(const nlohmann::json& entry, std::initializer_list<std::string_view> known,
                       FieldReadContext& context)
{
    for (const auto& item : entry.items())
    {
        if (std::find(known.begin(), known.end(), item.key()) != known.end())
            continue;
        auto scope = context.Enter(item.key());
        context.Fail("unknown field \"" + item.key() + "\"");
    }
}

// Reads member `key` with the codec of T when present.
template <class T>
bool ReadOptional(const nlohmann::json& entry, std::string_view key, T& value, FieldReadContext& context)
{
    // An absent key leaves `value` untouched, so whatever the caller put there is the default.
    const auto found = entry.find(key);
    if (found == entry.end())
        return false;
    auto scope = context.Enter(key);
    FieldCodec<T>::Read(*found, value, context);
    return true;
}

// A missing key is allowed and gives the empty array, so callers loop zero times; only a present
// value of another kind is an error.
const nlohmann::json& RequireArray(const nlohmann::json& entry, std::string_view key,
                                   FieldReadContext& context)
{
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = entry.find(key);
    if (found == entry.end())
        return empty;
    if (!found->is_array())
    {
        auto scope = context.Enter(key);
        context.Expected("an array", *found);
    }
    return *found;
}

// Splits "@Path/To/Object:Type" into the object path and the component selector.
std::pair<std::string_view, std::string_view> SplitToken(std::string_view token)
{
    // Drops the leading "@", so the token must not be empty.
    token.remove_prefix(1);
    const std::size_t slash = token.rfind('/');
    // The colon is sought only after the last slash, so a colon in an earlier segment stays part
    // of an object name. In "Managers/Ads:AdsManager" the slash is at 8 and the colon at 12, which
    // gives "Managers/Ads" and "AdsManager"; "A:B/C" has no selector.
    const std::size_t colon = token.find(':', slash == std::string_view::npos ? 0 : slash);
    if (colon == std::string_view::npos)
        return {token, {}};
    return {token.substr(0, colon), token.substr(colon + 1)};
}

// On failure the result is null and `problem` says which half failed, the object or the component;
// the caller adds the file and the field's path.
Object* ResolvePath(const std::string& token, const DocumentRoots& roots, std::string& problem)
{
    const auto [path, selector] = SplitToken(token);
    GameObject* object = ObjectPath::FindObject(path, roots);
    if (!object)
    {
        problem = "no object at " + token;
        return nullptr;
    }
    if (selector.empty())
        return object;
    Component* component = ObjectPath::FindComponent(*object, selector);
    if (!component)
        problem = "no component " + std::string(selector) + " on @" + std::string(path);
    return component;
}

// The token must be an object with the single member "external", an unsigned index into the list.
// With two externals, index 1 gives the second and index 2 is refused.
Object* ResolveExternal(const nlohmann::json& token, const std::vector<Object*>& externals,
                        std::string& problem)
{
    const auto index = token.find("external");
    if (token.size() != 1 || index == token.end() || !index->is_number_unsigned() ||
        index->get<std::size_t>() >= externals.size())
    {
        problem = "unknown reference " + FieldReadContext::Describe(token);
        return nullptr;
    }
    return externals[index->get<std::size_t>()];
}

} // namespace

SceneLoader::SceneLoader(World& world, LoadTransaction& transaction)
    : m_World(world), m_Transaction(transaction), m_Assets(AssetCache::Of(world))
{
    // Prefab entries are loaded through the asset cache by type, so the prefab type has to be
    // registered before the first build.
    RegisterSceneTypes();
}

std::vector<GameObject*> SceneLoader::BuildScene(const nlohmann::json& document, const std::string& fileName,
                                                 Scene& scene)
{
    AssetDocument::CheckFormat(document, fileName);
    FieldReadContext context(fileName, &m_Assets);
    RejectUnknownKeys(document, {"format", "objects"}, context);
    const nlohmann::json& objects = RequireArray(document, "objects", context);
    auto objectsScope = context.Enter("objects");
    // Marks where this document's searches begin; FindControls later takes everything from here
    // on.
    const std::size_t firstSearch = m_ControlSearches.size();
    std::vector<GameObject*> built;
    DocumentRoots roots;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        auto scope = context.Enter(i);
        GameObject* root = ReadEntry(objects[i], context, {nullptr, &scene}, 0);
        built.push_back(root);
        // Namesakes are kept in document order, which is what "[k]" counts. A prefab root already
        // carries the name its entry gave it.
        roots.emplace_back(root->name, root);
    }
    // Waits for the last root, so a field in the first root may refer to an object in a later one.
    Resolve(context, roots, {});
    FindControls(firstSearch);
    return built;
}

GameObject* SceneLoader::BuildPrefab(const Prefab& prefab, GameObject* parent)
{
    // Depth 0 makes the root a top-level object, which the transaction then tracks.
    return BuildTemplate(prefab, {parent, &m_World.ActiveScene()}, 0, {});
}

// Takes a bare object entry with no "format" or "objects" around it, so error paths start at the
// entry itself. This build is the one that passes externals on, letting tokens point at objects
// outside the new tree.
GameObject* SceneLoader::BuildObject(const nlohmann::json& entry, const std::string& fileName,
                                     GameObject* parent, const std::vector<Object*>& externals)
{
    FieldReadContext context(fileName, &m_Assets);
    const std::size_t firstSearch = m_ControlSearches.size();
    GameObject* root = ReadEntry(entry, context, {parent, &m_World.ActiveScene()}, 0);
    Resolve(context, {{root->name, root}}, externals);
    FindControls(firstSearch);
    return root;
}

// Nested and top-level prefabs both come through here. The fresh context and the single root
// confine path references to the prefab's own tree, while `depth` carries on from the outer
// document, so the nesting limit counts across prefab borders.
GameObject* SceneLoader::BuildTemplate(const Prefab& prefab, Placement placement, int depth,
                                       std::optional<bool> active)
{
    FieldReadContext context(prefab.fileName(), &m_Assets);
    // These two scopes make error paths start with "/objects/0", matching the place of the root in
    // the prefab file.
    auto objectsScope = context.Enter("objects");
    auto rootScope = context.Enter(std::size_t{0});
    const std::size_t firstSearch = m_ControlSearches.size();
    GameObject* root = ReadEntry(prefab.root(), context, placement, depth, active);
    Resolve(context, {{root->name, root}}, {});
    // A prefab's controls lie inside it, so they are found before the outer document goes on.
    FindControls(firstSearch);
    return root;
}

GameObject* SceneLoader::ReadEntry(const nlohmann::json& entry, FieldReadContext& context,
                                   Placement placement, int depth, std::optional<bool> activeOverride)
{
    // Roots have depth 0, so depth 64 is still accepted and 65 fails.
    if (depth > kMaxDepth)
        context.Fail("objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    if (!entry.is_object())
        context.Expected("an object", entry);
    // Checked before the key check, because a prefab instance allows a different set of keys.
    if (entry.contains("prefab"))
        return ReadPrefabInstance(entry, context, placement, depth);
    RejectUnknownKeys(entry, {"name", "tag", "layer", "active", "transform", "components", "children"},
                      context);

    std::string name = "GameObject";
    ReadOptional(entry, "name", name, context);
    GameObject* object = m_World.CreateGameObject(std::move(name), placement.parent, placement.scene);
    // Tracked before anything else is read, so an error in a later step still leaves the object to
    // the transaction. Deeper objects go with their top-level parent.
    if (depth == 0)
        m_Transaction.Track(object);
    bool active = true;
    ReadOptional(entry, "active", active, context);
    // Deactivating before anything is attached keeps SetActive from running hooks on a half-built object.
    object->SetActive(activeOverride.value_or(active));
    ReadOptional(entry, "tag", object->tag, context);
    ReadLayer(entry, *object, context);
    ReadTransform(entry, *object, context);
    ReadComponents(entry, *object, context);
    ReadChildren(entry, *object, context, depth);
    return object;
}

// Only the keys listed here may change an instance; "components" or "children" next to "prefab" is
// an error.
GameObject* SceneLoader::ReadPrefabInstance(const nlohmann::json& entry, FieldReadContext& context,
                                            Placement placement, int depth)
{
    RejectUnknownKeys(entry, {"prefab", "name", "active", "transform"}, context);
    std::string path;
    ReadOptional(entry, "prefab", path, context);
    // Optional values keep "not given" apart from a given value: without "name" or "active" the
    // instance keeps what the template says.
    std::optional<std::string> name;
    if (std::string value; ReadOptional(entry, "name", value, context))
        name = std::move(value);
    std::optional<bool> active;
    if (bool value = true; ReadOptional(entry, "active", value, context))
        active = value;

    std::shared_ptr<const Prefab> prefab;
    {
        auto scope = context.Enter("prefab");
        // The chain holds the prefabs being built right now, outermost first. If A contains B and
        // B contains A, the chain is A, B when A comes up again, and the build stops instead of
        // recursing. Using one prefab twice side by side is fine, as it has left the chain by
        // then.
        if (std::find(m_PrefabChain.begin(), m_PrefabChain.end(), path) != m_PrefabChain.end())
            context.Fail("prefab \"" + path + "\" contains itself");
        if (m_PrefabChain.size() >= kMaxPrefabNesting)
            context.Fail("prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " levels deep");
        try
        {
            prefab = m_Assets.Load<Prefab>(path);
        }
        catch (const SceneError& error)
        {
            // The inner error becomes the message of an error at this document's "prefab" member,
            // so the final text leads from the outer file to the broken one.
            context.Fail(error.what());
        }
    }

    GameObject* root = nullptr;
    m_PrefabChain.push_back(path);
    try
    {
        root = BuildTemplate(*prefab, placement, depth, active);
    }
    catch (const SceneError& error)
    {
        // Popped before Fail raises the new error, so the chain again lists only the prefabs still
        // being built.
        m_PrefabChain.pop_back();
        context.Fail(error.what());
    }
    m_PrefabChain.pop_back();
    // Renaming waits until the prefab's own references, written against its root name, are resolved.
    if (name)
        root->name = *name;
    // Comes after the template is built, so the instance's placement wins over the template's.
    ReadTransform(entry, *root, context);
    return root;
}

// Accepts a layer name or a number; without the key the object keeps the layer it was created
// with.
void SceneLoader::ReadLayer(const nlohmann::json& entry, GameObject& object, FieldReadContext& context)
{
    const auto found = entry.find("layer");
    if (found == entry.end())
        return;
    auto scope = context.Enter("layer");
    if (found->is_string())
    {
        // A negative result means that no layer has this name.
        const int layer = LayerMask::NameToLayer(found->get<std::string>());
        if (layer < 0)
            context.Fail("unknown layer " + FieldReadContext::Describe(*found));
        object.layer = layer;
        return;
    }
    if (!found->is_number_integer())
        context.Expected("a layer number or name", *found);
    const int layer = field_detail::ReadInteger<int>(*found, context);
    if (layer < 0 || layer > 31)
        context.Fail("layer out of range 0..31: " + std::to_string(layer));
    object.layer = layer;
}

void SceneLoader::ReadTransform(const nlohmann::json& entry, GameObject& object, FieldReadContext& context)
{
    const auto found = entry.find("transform");
    if (found == entry.end())
        return;
    auto scope = context.Enter("transform");
    // Starts from the object's present pose, so for a prefab instance the read begins with the
    // template's values, not with defaults.
    TransformFields pose = TransformFields::From(*object.transform());
    FieldTable<TransformFields>::Read(*found, pose, context);
    pose.ApplyTo(*object.transform());
}

void SceneLoader::ReadComponents(const nlohmann::json& entry, GameObject& object, FieldReadContext& context)
{
    const nlohmann::json& components = RequireArray(entry, "components", context);
    auto scope = context.Enter("components");
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        auto element = context.Enter(i);
        ReadComponent(components[i], object, context);
    }
}

void SceneLoader::ReadComponent(const nlohmann::json& json, GameObject& object, FieldReadContext& context)
{
    if (!json.is_object())
        context.Expected("a component object", json);
    const ComponentType* type = nullptr;
    {
        // The scope ends with this block, so type errors point at "type" while later field errors
        // do not carry it in their path.
        auto scope = context.Enter("type");
        const auto found = json.find("type");
        if (found == json.end())
            context.Fail("missing component type");
        if (!found->is_string())
            context.Expected("a component type name", *found);
        type = TypeRegistry::Instance().FindComponent(found->get_ref<const std::string&>());
        if (!type)
            context.Fail("unknown component type " + FieldReadContext::Describe(*found));
    }
    // Until it is attached the component belongs to this pointer, so an error while reading its
    // fields destroys it.
    std::unique_ptr<Component> component = type->create();
    // Fields are read before attaching, so even a component that is never woken sees no half-read state.
    type->read(json, *component, context);
    bool enabled = true;
    ReadOptional(json, "enabled", enabled, context);
    // Set before attaching, so the component joins the object with its final enabled state.
    component->SetEnabled(enabled);
    Component* added = object.AddComponent(std::move(component), type->name, type->executionOrder);
    // The search cannot run yet, because the object's children are read after its components. File
    // and path are noted now, since the context moves on.
    if (type->setRefs)
        m_ControlSearches.push_back({added, type, context.file(), context.Path()});
}

void SceneLoader::ReadChildren(const nlohmann::json& entry, GameObject& object, FieldReadContext& context,
                               int depth)
{
    const nlohmann::json& children = RequireArray(entry, "children", context);
    auto scope = context.Enter("children");
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        auto element = context.Enter(i);
        // Children get their place from the parent alone, so no scene is passed. The returned
        // pointer is not needed, as the object already hangs below its parent.
        ReadEntry(children[i], context, {&object, nullptr}, depth + 1);
    }
}

// Runs after the document's objects exist. String tokens are paths within `roots`, and tokens of
// other kinds are looked up in `externals`.
void SceneLoader::Resolve(FieldReadContext& context, const DocumentRoots& roots,
                          const std::vector<Object*>& externals)
{
    for (PendingReference& pending : context.pendingReferences())
    {
        std::string problem;
        Object* target = pending.token.is_string()
                             ? ResolvePath(pending.token.get<std::string>(), roots, problem)
                             : ResolveExternal(pending.token, externals, problem);
        // Uses the path saved with the reference, because the context no longer stands at that
        // field.
        if (!target)
            throw SceneError(context.file(), pending.jsonPath, problem);
        // The target exists here but does not fit the field's type, which gets its own message.
        if (!pending.assign(target))
            throw SceneError(context.file(), pending.jsonPath,
                             FieldReadContext::Describe(pending.token) + " is not " + pending.expectedType);
    }
    context.pendingReferences().clear();
}

// Runs the searches recorded from index `first` on, in the order they were recorded. If the outer
// document has recorded two and a nested prefab adds three, the prefab's call with 2 runs its
// three and shrinks the list back to two, which wait for the outer call. Each caller resolves
// references first, so SetRefs code sees its reference fields already filled.
void SceneLoader::FindControls(std::size_t first)
{
    // Taken out first: a failing search throws, and what stays recorded must not run again.
    std::vector<ControlSearch> searches(m_ControlSearches.begin() + static_cast<std::ptrdiff_t>(first),
                                        m_ControlSearches.end());
    m_ControlSearches.resize(first);
    for (const ControlSearch& search : searches)
    {
        // The finder searches below the component's own object, and its errors carry the place
        // noted when the component was read.
        RefFinder refs(*search.component->gameObject(), search.file, search.jsonPath);
        search.type->setRefs(*search.component, refs);
    }
}

} // namespace rk
