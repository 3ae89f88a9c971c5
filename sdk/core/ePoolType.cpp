/*
 * Looks a pool type up in its enum-name table; a value without an entry becomes its decimal
 * number.
 */
#include "sdk/core/ePoolType.h"

namespace QuorvelSDKSlim
{

std::string PoolTypeName(ePoolType i_Type)
{
    for (const auto& entry : rk::EnumNames<ePoolType>::entries)
        if (entry.value == i_Type)
            return std::string(entry.name);
    return std::to_string(static_cast<int>(i_Type));
}

} // namespace QuorvelSDKSlim
