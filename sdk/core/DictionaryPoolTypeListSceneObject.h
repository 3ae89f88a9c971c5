#pragma once
// A saved table from pool type to a list of that type's scene objects.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "sdk/core/SceneObjectList.h"
#include "sdk/core/ePoolType.h"
#include "sdk/util/SerializedDictionary.h"

namespace QuorvelSDKSlim
{

// Pool type -> scene objects; saved as its two parallel lists.
class DictionaryPoolTypeListSceneObject final : public SerializedDictionary<ePoolType, SceneObjectList>
{
public:
    // The table's serialised lists.
    static void DescribeFields(rk::Fields<DictionaryPoolTypeListSceneObject>& f)
    {
        f("keyData", &DictionaryPoolTypeListSceneObject::keyData)(
            "valueData", &DictionaryPoolTypeListSceneObject::valueData);
    }
};

} // namespace QuorvelSDKSlim
