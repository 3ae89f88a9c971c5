#pragma once
// How one C++ type is read from and written to JSON. Specialise FieldCodec<T> for new field types:
//   static void Read(const nlohmann::json& json, T& value, FieldReadContext& context);
//   static nlohmann::json Write(const T& value, FieldWriteContext& context);
//   static constexpr FieldKind kind = FieldKind::Value; // optional

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/FieldWriteContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <string>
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
concept Serialisable = requires(const nlohmann::json& json, T& value, const T& constValue,
                                FieldReadContext& read, FieldWriteContext& write)
{
    FieldCodec<T>::Read(json, value, read);
    {
        FieldCodec<T>::Write(constValue, write)
        } -> std::convertible_to<nlohmann::json>;
};

// Shared helpers of the built-in codecs.
namespace field_detail
{

// Reads a number that must be integral and fit in I.
template <class I>
I ReadInteger(const nlohmann::json& json, FieldReadContext& context)
{
    if (json.is_number_integer())
    {
        if constexpr (std::is_signed_v<I>)
        {
            if (json.is_number_unsigned())
            {
                const auto raw = json.get<std::uint64_t>();
                if (raw > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                    context.Fail("integer out of range: " + FieldReadContext::Describe(json));
                return static_cast<I>(raw);
            }
            const auto raw = json.get<std::int64_t>();
            if (raw < std::numeric_limits<I>::min() || raw > std::numeric_limits<I>::max())
                context.Fail("integer out of range: " + FieldReadContext::Describe(json));
            return static_cast<I>(raw);
        }
        else
        {
            if (!json.is_number_unsigned())
                context.Fail("expected a non-negative integer, got " + FieldReadContext::Describe(json));
            const auto raw = json.get<std::uint64_t>();
            if (raw > std::numeric_limits<I>::max())
                context.Fail("integer out of range: " + FieldReadContext::Describe(json));
            return static_cast<I>(raw);
        }
    }
    context.Expected("an integer", json);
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
// Reads `count` numbers of an array into `out`.
void ReadNumbers(const nlohmann::json& json, float* out, int count, FieldReadContext& context);
// Reads `count` integers of an array into `out`.
void ReadIntegers(const nlohmann::json& json, int* out, int count, FieldReadContext& context);
// Reads a colour: [r,g,b], [r,g,b,a], "#RRGGBB" or "#RRGGBBAA".
glm::vec4 ReadColour(const nlohmann::json& json, FieldReadContext& context);
// Rotation from Euler degrees [x,y,z].
glm::quat ReadEulerRotation(const nlohmann::json& json, FieldReadContext& context);
// Euler degrees [x,y,z] of a rotation.
nlohmann::json WriteEulerRotation(const glm::quat& rotation);
// Whether a reference token is one the loader can resolve (null and "" mean an empty reference).
bool IsEmptyReference(const nlohmann::json& json, FieldReadContext& context);

} // namespace field_detail

// true / false.
template <>
struct FieldCodec<bool>
{
    // Reads a JSON boolean.
    static void Read(const nlohmann::json& json, bool& value, FieldReadContext& context)
    {
        if (!json.is_boolean())
            context.Expected("true or false", json);
        value = json.get<bool>();
    }
    // Writes a JSON boolean.
    static nlohmann::json Write(bool value, FieldWriteContext&) { return value; }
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
    static nlohmann::json Write(I value, FieldWriteContext&) { return value; }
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
    static nlohmann::json Write(F value, FieldWriteContext&) { return value; }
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
            if (json.is_string())
            {
                for (const auto& entry : EnumNames<E>::entries)
                    if (entry.name == json.get_ref<const std::string&>())
                        return void(value = entry.value);
                context.Fail("unknown enumerator " + FieldReadContext::Describe(json));
            }
        }
        if (!json.is_number_integer())
            context.Expected(NamedEnum<E> ? "an enumerator name or integer" : "an integer", json);
        value = static_cast<E>(field_detail::ReadInteger<Underlying>(json, context));
    }
    // Writes the enumerator's name when it has one, else its integer.
    static nlohmann::json Write(E value, FieldWriteContext&)
    {
        if constexpr (NamedEnum<E>)
            for (const auto& entry : EnumNames<E>::entries)
                if (entry.value == value)
                    return std::string(entry.name);
        return static_cast<std::underlying_type_t<E>>(value);
    }
};

// Text.
template <>
struct FieldCodec<std::string>
{
    // Reads a JSON string.
    static void Read(const nlohmann::json& json, std::string& value, FieldReadContext& context)
    {
        if (!json.is_string())
            context.Expected("a string", json);
        value = json.get<std::string>();
    }
    // Writes the string.
    static nlohmann::json Write(const std::string& value, FieldWriteContext&) { return value; }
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
    static nlohmann::json Write(const glm::vec<N, float, glm::defaultp>& value, FieldWriteContext&)
    {
        nlohmann::json array = nlohmann::json::array();
        for (int i = 0; i < N; ++i)
            array.push_back(value[i]);
        return array;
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
    static nlohmann::json Write(const glm::vec4& value, FieldWriteContext&)
    {
        return nlohmann::json::array({value.x, value.y, value.z, value.w});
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
    static nlohmann::json Write(const glm::ivec2& value, FieldWriteContext&)
    {
        return nlohmann::json::array({value.x, value.y});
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
    static nlohmann::json Write(const glm::quat& value, FieldWriteContext&)
    {
        return field_detail::WriteEulerRotation(value);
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
        if (!json.is_array())
            context.Expected("an array", json);
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            auto scope = context.Enter(i);
            if constexpr (std::is_same_v<T, bool>)
            {
                bool element = false;
                FieldCodec<bool>::Read(json[i], element, context);
                value[i] = element;
            }
            else
            {
                FieldCodec<T>::Read(json[i], value[i], context);
            }
        }
    }
    // Writes a JSON array.
    static nlohmann::json Write(const std::vector<T>& value, FieldWriteContext& context)
    {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : value)
            array.push_back(FieldCodec<T>::Write(element, context));
        return array;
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
        if (!json.is_object())
            context.Expected("an object", json);
        value.clear();
        for (const auto& [key, element] : json.items())
        {
            auto scope = context.Enter(key);
            FieldCodec<T>::Read(element, value[key], context);
        }
    }
    // Writes a JSON object.
    static nlohmann::json Write(const std::map<std::string, T>& value, FieldWriteContext& context)
    {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, element] : value)
            object[key] = FieldCodec<T>::Write(element, context);
        return object;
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
    static nlohmann::json Write(const Ref<T>& value, FieldWriteContext& context)
    {
        return context.ReferenceToken(value.Get());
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
