#pragma once
// Names of the component and asset types files may use. Modules register theirs explicitly
// (rk::RegisterSceneTypes(), RegisterRenderTypes(), ...): static libraries drop self-registering objects.

#include "engine/core/Component.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetType.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/RefFinder.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rk
{

// Process-wide table of registered types. Registering the same type under the same name again is a no-op.
class TypeRegistry
{
public:
    // The registry.
    static TypeRegistry& Instance();

    // Registers component type T under `name` with its factory, T::ExecutionOrder and field table.
    template <class T>
    void RegisterComponent(std::string name);
    // Registers a configuration asset type T (a plain class with DescribeFields) under `name`.
    template <class T>
    void RegisterAsset(std::string name);
    // Registers an asset type with its own loader (prefabs, or file kinds of other modules).
    void RegisterAssetType(AssetType type);

    // The component type called `name`, or null.
    const ComponentType* FindComponent(std::string_view name) const;
    // The component type registered for the C++ type `type`, or null.
    const ComponentType* FindComponent(std::type_index type) const;
    // The asset type called `name`, or null.
    const AssetType* FindAsset(std::string_view name) const;
    // The asset type registered for the C++ type `type`, or null.
    const AssetType* FindAsset(std::type_index type) const;
    // Every registered configuration asset type, in registration order.
    std::vector<const AssetType*> ConfigurationAssets() const;

private:
    // Adds a component type unless it is registered already.
    void AddComponent(ComponentType type);

    // Registration may happen from static initialisers while loader threads look up.
    mutable std::shared_mutex m_Mutex;
    // Component types; a deque so pointers handed out stay valid.
    std::deque<ComponentType> m_Components;
    // Asset types; a deque so pointers handed out stay valid.
    std::deque<AssetType> m_Assets;
};

// Builds a configuration asset of type T from its document; shared by RegisterAsset and Resources.
template <class T>
std::shared_ptr<const T> ReadConfigurationAsset(const nlohmann::json& document, const std::string& typeName,
                                                FieldReadContext& context)
{
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string() || type->get_ref<const std::string&>() != typeName)
    {
        auto scope = context.Enter("type");
        context.Fail("expected type \"" + typeName + "\", got " +
                     (type == document.end() ? std::string("none") : FieldReadContext::Describe(*type)));
    }
    auto asset = std::make_shared<T>();
    FieldTable<T>::Read(document, *asset, context, {"format", "type"});
    return asset;
}

// The loader's call of T::SetRefs, or an empty function when T has no such member.
template <class T>
std::function<void(Component&, RefFinder&)> SetRefsHook()
{
    if constexpr (requires(T & component, RefFinder & refs) { component.SetRefs(refs); })
        return [](Component& component, RefFinder& refs) { static_cast<T&>(component).SetRefs(refs); };
    else
        return {};
}

template <class T>
void TypeRegistry::RegisterComponent(std::string name)
{
    static_assert(std::is_base_of_v<Component, T>);
    AddComponent(ComponentType{
        std::move(name), std::type_index(typeid(T)), T::ExecutionOrder, [] { return MakeComponent<T>(); },
        [](const nlohmann::json& json, Component& component, FieldReadContext& context) {
            FieldTable<T>::Read(json, static_cast<T&>(component), context, {"type", "enabled"});
        },
        [](const Component& component, nlohmann::json& out, FieldWriteContext& context)
        { FieldTable<T>::Write(static_cast<const T&>(component), out, context); },
        SetRefsHook<T>()});
}

template <class T>
void TypeRegistry::RegisterAsset(std::string name)
{
    static_assert(!std::is_base_of_v<Object, T>, "configuration assets are plain classes");
    std::string typeName = name;
    RegisterAssetType(AssetType{
        std::move(name), std::type_index(typeid(T)),
        [typeName](const std::string& assetPath, AssetCache& cache)
        {
            const nlohmann::json document = AssetDocument::Load(assetPath);
            FieldReadContext context(AssetDocument::FileName(assetPath), &cache, false);
            return std::shared_ptr<const void>(ReadConfigurationAsset<T>(document, typeName, context));
        },
        true});
}

} // namespace rk
