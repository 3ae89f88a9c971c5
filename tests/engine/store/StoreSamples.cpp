/*
 * Supplies edge-case keys and values for store tests, together with the comparison they need,
 * since plain equality would reject an intact NaN and accept a zero that lost its sign.
 */
#include "tests/engine/store/StoreSamples.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace rk::test
{

std::vector<StoreSample> StoreSamples()
{
    using Int = std::numeric_limits<std::int32_t>;
    using Float = std::numeric_limits<float>;
    using namespace std::string_literals;
    // The s suffix builds each string with its full length, so "a\0b" keeps all three characters
    // instead of ending at the NUL.
    return {
        {"int.min", Int::min()},
        {"int.max", Int::max()},
        {"int.minusOne", -1},
        {"int.zero", 0},
        {"float.pi", 3.14159274f},
        {"float.negative", -1234.5f},
        {"float.negativeZero", -0.0f},
        {"float.denormal", Float::denorm_min()},
        {"float.max", Float::max()},
        {"float.infinity", -Float::infinity()},
        {"float.nan", Float::quiet_NaN()},
        {"string.plain", "hello"s},
        {"string.empty", ""s},
        {"string.unicode", "Größe ✓ 日本語 🎯"s},
        {"string.embeddedNul", "a\0b"s},
        {"string.sql", "'); DROP TABLE kv; --"s},
        {"", "the empty key"s},
        {"ключ 🔑", 42},
        {"quote's \"key\"", 7.5f},
    };
}

bool SameValue(const StoreValue& a, const StoreValue& b)
{
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb)
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    // Also handles mixed types: variants holding different alternatives compare unequal.
    return a == b;
}

} // namespace rk::test
