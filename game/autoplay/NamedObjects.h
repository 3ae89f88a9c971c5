#pragma once
// The objects of the current world that bear a name, found by one walk of every scene and kept while the
// world's tree stays as it was, so a bot scanning the screen each frame does not walk the whole crowd.

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{
class GameObject;
}

// Objects by name, inactive ones too, in the order a depth-first walk of the scenes meets them.
class NamedObjects
{
public:
    // The first active object named `i_Name` that `i_Accept` takes (any, without one), in walk order; or
    // null.
    rk::GameObject* FirstActive(std::string_view i_Name,
                                const std::function<bool(const rk::GameObject&)>& i_Accept = {});

private:
    // Every object named `i_Name`, walking the scenes only when the tree changed since the last walk.
    const std::vector<rk::Ref<rk::GameObject>>& Named(std::string_view i_Name);
    // Walks the scenes once, finding the objects of every name asked for so far.
    void FindAll();

    // The world tree's version the kept lists belong to.
    std::uint64_t m_Version = 0;
    // Objects by every name asked for so far, as found by the last walk; after a change to the tree the
    // next walk finds them all again, rather than one walk per name.
    std::map<std::string, std::vector<rk::Ref<rk::GameObject>>, std::less<>> m_ByName;
};
