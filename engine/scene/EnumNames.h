#pragma once
// Optional names for enumerators, so scene files can write "Kinematic" instead of 2.

#include <string_view>

namespace rk
{

// One enumerator and the name files use for it.
template <class E>
struct EnumName
{
    // The enumerator.
    E value;
    // Its name in files.
    std::string_view name;
};

// Specialise with `static constexpr EnumName<E> entries[] = {{E::A, "A"}, ...};` to name an enum's values.
template <class E>
struct EnumNames
{
};

// Whether EnumNames<E> carries an entries table.
template <class E>
concept NamedEnum = requires
{
    EnumNames<E>::entries;
};

} // namespace rk
