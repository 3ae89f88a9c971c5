#pragma once
// A field that names an asset file under the assets folder and holds the loaded asset.

#include "engine/scene/AssetCache.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneError.h"

#include <memory>
#include <string>

namespace rk
{

// Reference to an asset of type T by its path under assets/ ("prefabs/Enemy.json").
template <class T>
class AssetRef
{
public:
    // An empty reference.
    AssetRef() = default;
    // A reference to `path`, holding `asset` once loaded.
    explicit AssetRef(std::string path, std::shared_ptr<const T> asset = {})
        : m_Path(std::move(path)), m_Asset(std::move(asset))
    {
    }

    // The asset's path under the assets folder ("" when empty).
    const std::string& path() const { return m_Path; }
    // The loaded asset, or null.
    const T* get() const { return m_Asset.get(); }
    // Shared ownership of the loaded asset.
    const std::shared_ptr<const T>& shared() const { return m_Asset; }
    // Member access on the loaded asset; the caller must have checked it.
    const T* operator->() const { return m_Asset.get(); }
    // The loaded asset; the caller must have checked it.
    const T& operator*() const { return *m_Asset; }
    // True when an asset is loaded.
    explicit operator bool() const { return m_Asset != nullptr; }

private:
    // Path of the asset under the assets folder ("" for none).
    std::string m_Path;
    // The loaded asset, null until resolved.
    std::shared_ptr<const T> m_Asset;
};

// Asset references are written as their path and loaded through the reader's asset cache.
template <class T>
struct FieldCodec<AssetRef<T>>
{
    // An asset reference.
    static constexpr FieldKind kind = FieldKind::AssetReference;

    // Reads the path and loads the asset; null or "" leaves the reference empty.
    static void Read(const nlohmann::json& json, AssetRef<T>& value, FieldReadContext& context)
    {
        value = AssetRef<T>();
        std::string path = field_detail::ReadAssetPath(json, context);
        if (path.empty())
            return;
        if (!context.assets())
            return void(value = AssetRef<T>(path));
        try
        {
            value = AssetRef<T>(path, context.assets()->template Load<T>(path));
        }
        catch (const SceneError& error)
        {
            context.Fail(error.what());
        }
    }
    // Writes the path.
    static void Write(const AssetRef<T>& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteAssetPath(out, value.path());
    }
};

} // namespace rk
