#pragma once
// How one C++ type is read from and written to JSON. Specialise FieldCodec<T> for new field types:
//   static void Read(const nlohmann::json& json, T& value, FieldReadContext& context);
//   static void Write(const T& value, nlohmann::json& out, FieldWriteContext& context);
//   static constexpr FieldKind kind = FieldKind::Value; // optional
// Only the JSON library's declarations are seen here: codecs in headers reach values through the
// field_detail helpers, so that the hundreds of files declaring field tables do not compile the library.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/FieldWriteContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rk
{

// Reader and writer of fields of type T; only the specialisations exist.
template <class T>
struct FieldCodec;

// The FieldKind a codec declares, Value when it declares none.
template <class T>
constexpr FieldKind FieldKindOf()
{
    if constexpr (requires { FieldCodec<T>::kind; })
        return FieldCodec<T>::kind;
    else
        return FieldKind::Value;
}

// Whether T can be a serialised field.
template <class T>
concept Serialisable = requires(const nlohmann::json& json, nlohmann::json& out, T& value,
                                const T& constValue, FieldReadContext& read, FieldWriteContext& write)
{
    FieldCodec<T>::Read(json, value, read);
    FieldCodec<T>::Write(constValue, out, write);
};

// Shared helpers of the codecs: every touch of a JSON value goes through them, out of line.
namespace field_detail
{

// Reads an integer within [min, max]; `expected` names what else the field accepts in errors.
std::int64_t ReadSigned(const nlohmann::json& json, FieldReadContext& context, std::int64_t min,
                        std::int64_t max, std::string_view expected = "an integer");
// Reads a non-negative integer up to `max`.
std::uint64_t ReadUnsigned(const nlohmann::json& json, FieldReadContext& context, std::uint64_t max,
                           std::string_view expected = "an integer");

// Reads a number that must be integral and fit in I.
template <class I>
I ReadInteger(const nlohmann::json& json, FieldReadContext& context, std::string_view expected = "an integer")
{
    using Limits = std::numeric_limits<I>;
    if constexpr (std::is_signed_v<I>)
        return static_cast<I>(ReadSigned(json, context, Limits::min(), Limits::max(), expected));
    else
        return static_cast<I>(ReadUnsigned(json, context, Limits::max(), expected));
}

// Reads a number as double.
double ReadNumber(const nlohmann::json& json, FieldReadContext& context);
// Reads a number that F can hold: a value beyond F's range is refused, not turned into infinity.
template <std::floating_point F>
F ReadFloating(const nlohmann::json& json, FieldReadContext& context)
{
    const double value = ReadNumber(json, context);
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<F>::max())))
        context.Fail(std::string("number out of range for ") +
                     (sizeof(F) == sizeof(float) ? "a float" : "a double") + ": " +
                     FieldReadContext::Describe(json));
    return static_cast<F>(value);
}
// Reads true or false.
bool ReadBool(const nlohmann::json& json, FieldReadContext& context);
// Reads a string.
std::string ReadString(const nlohmann::json& json, FieldReadContext& context);
// The string `json` holds, or null when it holds something else.
const std::string* StringOrNull(const nlohmann::json& json);
// Reads `count` numbers of an array into `out`.
void ReadNumbers(const nlohmann::json& json, float* out, int count, FieldReadContext& context);
// Reads `count` integers of an array into `out`.
void ReadIntegers(const nlohmann::json& json, int* out, int count, FieldReadContext& context);
// Reads a colour: [r,g,b], [r,g,b,a], "#RRGGBB" or "#RRGGBBAA".
glm::vec4 ReadColour(const nlohmann::json& json, FieldReadContext& context);
// Rotation from Euler degrees [x,y,z].
glm::quat ReadEulerRotation(const nlohmann::json& json, FieldReadContext& context);
// Whether a reference token is one the loader can resolve (null and "" mean an empty reference).
bool IsEmptyReference(const nlohmann::json& json, FieldReadContext& context);
// The asset path a field holds, "" for null or ""; anything but a string is an error.
std::string ReadAssetPath(const nlohmann::json& json, FieldReadContext& context);

// The number of elements of array `json`; anything else is an error.
std::size_t ArraySize(const nlohmann::json& json, FieldReadContext& context);
// Element `index` of array `json`.
const nlohmann::json& ElementAt(const nlohmann::json& json, std::size_t index);
// Calls `read(key, value)` for each member of object `json`, in the file's order; anything else is an error.
void ForEachMember(const nlohmann::json& json, FieldReadContext& context,
                   const std::function<void(const std::string&, const nlohmann::json&)>& read);
// Reads object `json` as a field table: a key that is neither one of the `fieldCount` names given by
// `nameOf` nor reserved is an error; then `read(index, value)` runs for each field present, in table order.
void ReadTableObject(const nlohmann::json& json, FieldReadContext& context, std::size_t fieldCount,
                     const std::function<const std::string&(std::size_t)>& nameOf,
                     std::initializer_list<std::string_view> reservedKeys,
                     const std::function<void(std::size_t, const nlohmann::json&)>& read);

// Writes a boolean.
void WriteBool(nlohmann::json& out, bool value);
// Writes a signed integer.
void WriteSigned(nlohmann::json& out, std::int64_t value);
// Writes an unsigned integer.
void WriteUnsigned(nlohmann::json& out, std::uint64_t value);
// Writes a number.
void WriteNumber(nlohmann::json& out, double value);
// Writes a string.
void WriteString(nlohmann::json& out, std::string_view value);
// Writes an asset path, null for "".
void WriteAssetPath(nlohmann::json& out, const std::string& path);
// Writes an array of `count` numbers.
void WriteNumbers(nlohmann::json& out, const float* values, int count);
// Writes an array of `count` integers.
void WriteIntegers(nlohmann::json& out, const int* values, int count);
// Euler degrees [x,y,z] of a rotation.
void WriteEulerRotation(nlohmann::json& out, const glm::quat& rotation);
// Makes `out` an empty array.
void MakeArray(nlohmann::json& out);
// Appends a null element to array `out` and returns it, to be written.
nlohmann::json& Append(nlohmann::json& out);
// Makes `out` an empty object.
void MakeObject(nlohmann::json& out);
// Member `key` of object `out`, created null when absent, to be written.
nlohmann::json& MemberOf(nlohmann::json& out, const std::string& key);

// Writes an integer of any width.
template <class I>
void WriteInteger(nlohmann::json& out, I value)
{
    if constexpr (std::is_signed_v<I>)
        WriteSigned(out, value);
    else
        WriteUnsigned(out, value);
}

} // namespace field_detail

// true / false.
template <>
struct FieldCodec<bool>
{
    // Reads a JSON boolean.
    static void Read(const nlohmann::json& json, bool& value, FieldReadContext& context)
    {
        value = field_detail::ReadBool(json, context);
    }
    // Writes a JSON boolean.
    static void Write(bool value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteBool(out, value);
    }
};

// Every integer type but bool, range-checked.
template <class I>
requires(std::integral<I> && !std::same_as<I, bool>) struct FieldCodec<I>
{
    // Reads an integer that fits in I.
    static void Read(const nlohmann::json& json, I& value, FieldReadContext& context)
    {
        value = field_detail::ReadInteger<I>(json, context);
    }
    // Writes the integer.
    static void Write(I value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteInteger(out, value);
    }
};

// float and double.
template <std::floating_point F>
struct FieldCodec<F>
{
    // Reads any JSON number that F can hold.
    static void Read(const nlohmann::json& json, F& value, FieldReadContext& context)
    {
        value = field_detail::ReadFloating<F>(json, context);
    }
    // Writes the number.
    static void Write(F value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteNumber(out, value);
    }
};

// Enums: their integer, or the enumerator's name when EnumNames<E> names them.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E>
{
    // Reads an enumerator by name (named enums) or by its integer value.
    static void Read(const nlohmann::json& json, E& value, FieldReadContext& context)
    {
        using Underlying = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>)
        {
            if (const std::string* name = field_detail::StringOrNull(json))
            {
                for (const auto& entry : EnumNames<E>::entries)
                    if (entry.name == *name)
                        return void(value = entry.value);
                context.Fail("unknown enumerator " + FieldReadContext::Describe(json));
            }
        }
        value = static_cast<E>(field_detail::ReadInteger<Underlying>(
            json, context, NamedEnum<E> ? "an enumerator name or integer" : "an integer"));
    }
    // Writes the enumerator's name when it has one, else its integer.
    static void Write(E value, nlohmann::json& out, FieldWriteContext&)
    {
        if constexpr (NamedEnum<E>)
            for (const auto& entry : EnumNames<E>::entries)
                if (entry.value == value)
                    return field_detail::WriteString(out, entry.name);
        field_detail::WriteInteger(out, static_cast<std::underlying_type_t<E>>(value));
    }
};

// Text.
template <>
struct FieldCodec<std::string>
{
    // Reads a JSON string.
    static void Read(const nlohmann::json& json, std::string& value, FieldReadContext& context)
    {
        value = field_detail::ReadString(json, context);
    }
    // Writes the string.
    static void Write(const std::string& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteString(out, value);
    }
};

// Float vectors of 2 and 3 components as [x, y(, z)].
template <glm::length_t N>
requires(N == 2 || N == 3) struct FieldCodec<glm::vec<N, float, glm::defaultp>>
{
    // Reads an array of N numbers.
    static void Read(const nlohmann::json& json, glm::vec<N, float, glm::defaultp>& value,
                     FieldReadContext& context)
    {
        field_detail::ReadNumbers(json, &value[0], N, context);
    }
    // Writes an array of N numbers.
    static void Write(const glm::vec<N, float, glm::defaultp>& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteNumbers(out, &value[0], N);
    }
};

// Four-component vectors double as colours: [r,g,b,a], [r,g,b] (opaque), "#RRGGBB" or "#RRGGBBAA".
template <>
struct FieldCodec<glm::vec4>
{
    // Reads an array of 3 or 4 numbers or a hex colour.
    static void Read(const nlohmann::json& json, glm::vec4& value, FieldReadContext& context)
    {
        value = field_detail::ReadColour(json, context);
    }
    // Writes [x, y, z, w].
    static void Write(const glm::vec4& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteNumbers(out, &value[0], 4);
    }
};

// Integer pairs as [x, y].
template <>
struct FieldCodec<glm::ivec2>
{
    // Reads an array of two integers.
    static void Read(const nlohmann::json& json, glm::ivec2& value, FieldReadContext& context)
    {
        field_detail::ReadIntegers(json, &value[0], 2, context);
    }
    // Writes [x, y].
    static void Write(const glm::ivec2& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteIntegers(out, &value[0], 2);
    }
};

// Rotations as Euler degrees [x, y, z], the way scene files are authored.
template <>
struct FieldCodec<glm::quat>
{
    // Reads Euler degrees.
    static void Read(const nlohmann::json& json, glm::quat& value, FieldReadContext& context)
    {
        value = field_detail::ReadEulerRotation(json, context);
    }
    // Writes Euler degrees.
    static void Write(const glm::quat& value, nlohmann::json& out, FieldWriteContext&)
    {
        field_detail::WriteEulerRotation(out, value);
    }
};

// Lists; a list present in the file replaces the default one.
template <class T>
struct FieldCodec<std::vector<T>>
{
    // Whatever the elements are.
    static constexpr FieldKind kind = FieldKindOf<T>();

    // Reads a JSON array element by element, in place so that deferred references keep their address.
    static void Read(const nlohmann::json& json, std::vector<T>& value, FieldReadContext& context)
    {
        const std::size_t size = field_detail::ArraySize(json, context);
        value.clear();
        value.resize(size);
        for (std::size_t i = 0; i < size; ++i)
        {
            auto scope = context.Enter(i);
            if constexpr (std::is_same_v<T, bool>)
                value[i] = field_detail::ReadBool(field_detail::ElementAt(json, i), context);
            else
                FieldCodec<T>::Read(field_detail::ElementAt(json, i), value[i], context);
        }
    }
    // Writes a JSON array.
    static void Write(const std::vector<T>& value, nlohmann::json& out, FieldWriteContext& context)
    {
        field_detail::MakeArray(out);
        for (const auto& element : value)
            FieldCodec<T>::Write(element, field_detail::Append(out), context);
    }
};

// String-keyed maps as JSON objects; a map present in the file replaces the default one.
template <class T>
struct FieldCodec<std::map<std::string, T>>
{
    // Whatever the values are.
    static constexpr FieldKind kind = FieldKindOf<T>();

    // Reads a JSON object entry by entry.
    static void Read(const nlohmann::json& json, std::map<std::string, T>& value, FieldReadContext& context)
    {
        value.clear();
        field_detail::ForEachMember(json, context,
                                    [&](const std::string& key, const nlohmann::json& element)
                                    {
                                        auto scope = context.Enter(key);
                                        FieldCodec<T>::Read(element, value[key], context);
                                    });
    }
    // Writes a JSON object.
    static void Write(const std::map<std::string, T>& value, nlohmann::json& out, FieldWriteContext& context)
    {
        field_detail::MakeObject(out);
        for (const auto& [key, element] : value)
            FieldCodec<T>::Write(element, field_detail::MemberOf(out, key), context);
    }
};

// Weak references to a game object or a component: "@Path/To/Object" or "@Path/To/Object:TypeName".
// They are resolved after every object of the document exists.
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>>
{
    // An object reference.
    static constexpr FieldKind kind = FieldKind::ObjectReference;

    // Records the reference; null or "" leaves it empty.
    static void Read(const nlohmann::json& json, Ref<T>& value, FieldReadContext& context)
    {
        value.Reset();
        if (field_detail::IsEmptyReference(json, context))
            return;
        context.DeferReference(
            json, [&value](Object* target) { return Assign(target, value); }, ExpectedName());
    }
    // Writes the token the writer chose for the target.
    static void Write(const Ref<T>& value, nlohmann::json& out, FieldWriteContext& context)
    {
        context.WriteReference(value.Get(), out);
    }

private:
    // A component field pointed at an object takes that object's first component of the type.
    static bool Assign(Object* target, Ref<T>& value)
    {
        if (auto* typed = dynamic_cast<T*>(target))
        {
            value = typed;
            return true;
        }
        if constexpr (std::is_base_of_v<Component, T>)
        {
            if (auto* object = dynamic_cast<GameObject*>(target))
            {
                if (T* component = object->GetComponent<T>())
                {
                    value = component;
                    return true;
                }
            }
        }
        return false;
    }

    // What the reference must point at, for error messages.
    static std::string ExpectedName()
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return "a GameObject";
        else if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Component>)
            return "an object";
        else
            return "a component of the field's type";
    }
};

} // namespace rk
