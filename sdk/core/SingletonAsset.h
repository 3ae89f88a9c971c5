#pragma once
// Configuration assets found among the built-in resources on first access.

#include "engine/core/World.h"
#include "engine/scene/Resources.h"

#include <memory>

namespace QuorvelSDKSlim
{

// A data asset with one shared instance per type; T derives from SingletonAsset<T>.
template <class T>
class SingletonAsset
{
public:
    // The asset: the first one of type T in the resources, or none while there is none.
    static T* Instance();

protected:
    // Never deleted through this base.
    ~SingletonAsset() = default;

private:
    // The stored asset as a mutable object.
    static T* Mutable();

    // Shared with the world's asset cache; forgotten when the world is torn down.
    static inline std::shared_ptr<const T> s_Instance;
};

template <class T>
T* SingletonAsset<T>::Instance()
{
    if (s_Instance)
        return Mutable();
    // Nothing is remembered on a miss, so each call searches again.
    const auto found = rk::Resources::LoadAll<T>();
    if (found.empty() || !found.front())
        return nullptr;
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Instance.reset(); }), true);
    s_Instance = found.front();
    return Mutable();
}

template <class T>
T* SingletonAsset<T>::Mutable()
{
    // The cache built the asset as a mutable object; developer aids flip its flags at run time.
    return const_cast<T*>(s_Instance.get());
}

} // namespace QuorvelSDKSlim
