#pragma once
// A saved table from pool type to the holder transform of that type's objects.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "sdk/core/ePoolType.h"
#include "sdk/util/SerializedDictionary.h"

namespace QuorvelSDKSlim
{

// Pool type -> holder transform; saved as its two parallel lists.
class DictionaryPoolTypeListTransform final : public SerializedDictionary<ePoolType, rk::Ref<rk::Transform>>
{
public:
    // The table's serialised lists.
    static void DescribeFields(rk::Fields<DictionaryPoolTypeListTransform>& f)
    {
        f("keyData", &DictionaryPoolTypeListTransform::keyData)("valueData",
                                                                &DictionaryPoolTypeListTransform::valueData);
    }
};

} // namespace QuorvelSDKSlim
