#pragma once
// A saved table from pool type to its definition.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "sdk/core/PoolConfig.h"
#include "sdk/core/ePoolType.h"
#include "sdk/util/SerializedDictionary.h"

namespace QuorvelSDKSlim
{

// Pool type -> definition; saved as its two parallel lists.
class DictionaryPoolTypeListPoolConfig final : public SerializedDictionary<ePoolType, PoolConfig>
{
public:
    // The table's serialised lists.
    static void DescribeFields(rk::Fields<DictionaryPoolTypeListPoolConfig>& f)
    {
        f("keyData", &DictionaryPoolTypeListPoolConfig::keyData)(
            "valueData", &DictionaryPoolTypeListPoolConfig::valueData);
    }
};

} // namespace QuorvelSDKSlim
