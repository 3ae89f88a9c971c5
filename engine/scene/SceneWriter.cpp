/*
 * Turns live object trees into JSON by a recursive walk: each object writes its own entry, then
 * its components, then its children. Component fields are written through the registered type's
 * write call, and a FieldWriteContext carries the callback that turns an object reference into a
 * token. Both public entry points share this walk and differ in that callback: one collects
 * targets outside the tree in a list and writes their index, the other writes null for them.
 */
#include "engine/scene/SceneWriter.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TransformFields.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <typeindex>

namespace rk
{

namespace
{

// Gives null for a target that is neither a game object nor a component; the callbacks then treat
// it as lying outside the written trees.
const GameObject* OwnerOf(const Object& target)
{
    if (const auto* object = dynamic_cast<const GameObject*>(&target))
        return object;
    if (const auto* component = dynamic_cast<const Component*>(&target))
        return component->gameObject();
    return nullptr;
}

// The root among `roots` whose tree holds `object`, or null.
const GameObject* TreeOf(const GameObject& object, const std::vector<const GameObject*>& roots)
{
    for (const GameObject* root : roots)
        if (object.transform()->IsChildOf(root->transform()))
            return root;
    return nullptr;
}

// A root's own path segment: its name, indexed when earlier roots share it.
std::string RootSegment(const GameObject& root, const std::vector<const GameObject*>& roots)
{
    // Only roots listed before this one count, so with roots A, B, A the first stays "A" and the
    // third becomes "A[1]".
    std::size_t index = 0;
    for (const GameObject* other : roots)
    {
        if (other == &root)
            break;
        if (other->name == root.name)
            ++index;
    }
    return index == 0 ? root.name : root.name + "[" + std::to_string(index) + "]";
}

// A game object's token is "@" plus its path; a component's adds ":" and its spec, so the two
// kinds stay distinguishable.
nlohmann::json PathToken(const Object& target, const GameObject& owner, const GameObject& root,
                         const std::string& rootSegment)
{
    std::string token(1, '@');
    token.append(ObjectPath::PathOf(owner, root, rootSegment));
    if (const auto* component = dynamic_cast<const Component*>(&target))
        token.append(1, ':').append(ObjectPath::ComponentSpec(*component));
    return token;
}

nlohmann::json WriteComponent(const Component& component, FieldWriteContext& context)
{
    // typeid on the reference yields the dynamic type, so the lookup finds the derived class, not
    // Component.
    const ComponentType* type = TypeRegistry::Instance().FindComponent(std::type_index(typeid(component)));
    if (!type)
        throw SceneError("object " + component.name(), "",
                         std::string("component type ") + typeid(component).name() + " is not registered");
    nlohmann::json json;
    type->write(component, json, context);
    // Set after the fields, so a field with the same key cannot replace the type name.
    json["type"] = type->name;
    if (!component.enabled())
        json["enabled"] = false;
    return json;
}

nlohmann::json WriteTree(const GameObject& object, FieldWriteContext& context)
{
    nlohmann::json entry = nlohmann::json::object();
    entry["name"] = object.name;
    // Tag, layer and active are written only when they differ from "Untagged", 0 and true.
    if (object.tag != "Untagged")
        entry["tag"] = object.tag;
    if (object.layer != 0)
        entry["layer"] = object.layer;
    if (!object.activeSelf())
        entry["active"] = false;
    TransformFields pose = TransformFields::From(*object.transform());
    FieldTable<TransformFields>::Write(pose, entry["transform"], context);
    nlohmann::json components = nlohmann::json::array();
    // The transform already has its own key above, so it is not repeated here.
    for (const auto& component : object.components())
        if (component.get() != object.transform() && !component->IsDestroyRequested())
            components.push_back(WriteComponent(*component, context));
    if (!components.empty())
        entry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    // Skipping a child drops its whole subtree.
    for (const auto& child : object.children())
        if (!child->IsDestroyRequested())
            children.push_back(WriteTree(*child, context));
    if (!children.empty())
        entry["children"] = std::move(children);
    return entry;
}

} // namespace

// Entries already in `externals` are kept and reused. Starting empty, the first outside target
// gets 0, a second gets 1, and the first met again gets 0. The indices are positions, so the
// list's order must be kept for as long as the JSON is used.
nlohmann::json SceneWriter::WriteObject(const GameObject& root, std::vector<Object*>& externals)
{
    FieldWriteContext context(
        [&](const Object& target) -> nlohmann::json
        {
            const GameObject* owner = OwnerOf(target);
            if (owner && owner->transform()->IsChildOf(root.transform()))
                return PathToken(target, *owner, root, root.name);
            auto* external = const_cast<Object*>(&target);
            auto found = std::find(externals.begin(), externals.end(), external);
            if (found == externals.end())
                found = externals.insert(externals.end(), external);
            // insert returns a fresh iterator, as growing the vector may invalidate the old one.
            return nlohmann::json{{"external", static_cast<std::size_t>(found - externals.begin())}};
        });
    return WriteTree(root, context);
}

nlohmann::json SceneWriter::WriteDocument(const std::vector<const GameObject*>& roots)
{
    FieldWriteContext context(
        [&](const Object& target) -> nlohmann::json
        {
            const GameObject* owner = OwnerOf(target);
            const GameObject* root = owner ? TreeOf(*owner, roots) : nullptr;
            return root ? PathToken(target, *owner, *root, RootSegment(*root, roots)) : nlohmann::json();
        });
    nlohmann::json objects = nlohmann::json::array();
    // Entries keep the order of `roots`, the same order that RootSegment's indices count in.
    for (const GameObject* root : roots)
        objects.push_back(WriteTree(*root, context));
    return {{"format", AssetDocument::kFormat}, {"objects", std::move(objects)}};
}

} // namespace rk
