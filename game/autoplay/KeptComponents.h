#pragma once
// Every component of one type in the current world, found by one walk of every scene and kept while the
// world's tree stays as it was.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

// The components of type T, inactive ones too; read them through InPlay.
template <class T>
class KeptComponents
{
public:
    // Every T found, walking the scenes only when the tree changed since the last walk.
    const std::vector<rk::Ref<T>>& All()
    {
        rk::World& world = rk::World::Current();
        if (world.HierarchyVersion() != m_Version)
        {
            m_Found.clear();
            for (T* component : world.FindObjectsOfType<T>(true))
                m_Found.emplace_back(component);
            m_Version = world.HierarchyVersion();
        }
        return m_Found;
    }

    // The component of `i_Kept` when it is still there, on an active object, and not about to be destroyed.
    static T* InPlay(const rk::Ref<T>& i_Kept)
    {
        T* component = i_Kept.Get();
        const bool inPlay = component && !component->IsDestroyRequested() &&
                            !component->gameObject()->IsDestroyRequested() &&
                            component->gameObject()->activeInHierarchy();
        return inPlay ? component : nullptr;
    }

private:
    // The world tree's version the list belongs to.
    std::uint64_t m_Version = 0;
    // The components, in walk order.
    std::vector<rk::Ref<T>> m_Found;
};
