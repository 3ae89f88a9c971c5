#pragma once
// A list of scene objects held weakly, as one value of a pool table.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <utility>
#include <vector>

namespace QuorvelSDKSlim
{

// The objects of one pool type in one state (active or available).
class SceneObjectList
{
public:
    // An empty list.
    SceneObjectList() = default;
    // A list around `i_List`.
    explicit SceneObjectList(std::vector<rk::Ref<rk::GameObject>> i_List) : List(std::move(i_List)) {}

    // The objects.
    std::vector<rk::Ref<rk::GameObject>> List;

    // The list's serialised fields.
    static void DescribeFields(rk::Fields<SceneObjectList>& f) { f("List", &SceneObjectList::List); }
};

} // namespace QuorvelSDKSlim
