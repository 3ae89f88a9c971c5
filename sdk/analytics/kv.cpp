/*
 * Stores one parameter value as a string, integer or double; each setter clears the old value
 * before raising its own flag, so two flags are never set together.
 */
#include "sdk/analytics/kv.h"

namespace QuorvelSDKSlim
{

void kv::ClearValues()
{
    IsString = false;
    IsLong = false;
    IsDouble = false;
    valueString.clear();
    valueLong = 0;
    valueDouble = 0.0;
}

void kv::SetValueString(std::string i_Value)
{
    ClearValues();
    valueString = std::move(i_Value);
    IsString = true;
}

void kv::SetValueLong(std::int64_t i_Value)
{
    ClearValues();
    valueLong = i_Value;
    IsLong = true;
}

void kv::SetValueDouble(double i_Value)
{
    ClearValues();
    valueDouble = i_Value;
    IsDouble = true;
}

} // namespace QuorvelSDKSlim
