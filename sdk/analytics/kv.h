#pragma once
// One typed analytics event parameter.

#include <cstdint>
#include <string>

namespace QuorvelSDKSlim
{

// A key with at most one of a string, a 64-bit integer or a double; copied by value.
struct kv
{
    // Parameter name.
    std::string key;
    // The value is valueString.
    bool IsString = false;
    // String value; "" when not a string.
    std::string valueString;
    // The value is valueLong.
    bool IsLong = false;
    // Integer value; 0 when not an integer.
    std::int64_t valueLong = 0;
    // The value is valueDouble.
    bool IsDouble = false;
    // Floating value; 0 when not a double.
    double valueDouble = 0.0;

    // Clears all three flags and values.
    void ClearValues();
    // Clears, then holds the string.
    void SetValueString(std::string i_Value);
    // Clears, then holds the integer.
    void SetValueLong(std::int64_t i_Value);
    // Clears, then holds the double.
    void SetValueDouble(double i_Value);
};

} // namespace QuorvelSDKSlim
