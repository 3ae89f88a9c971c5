#pragma once
// Field tables: declaring a type's serialised fields and reading/writing them as JSON.
// Include this header next to a class that declares `static void DescribeFields(rk::Fields<T>&)`.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Fields.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace rk
{

// The field table of T, built once from T::DescribeFields (empty for a type without one).
template <class T>
class FieldTable
{
public:
    // T's fields in declaration order.
    static const Fields<T>& Get()
    {
        static const std::unique_ptr<const Fields<T>> table = Build();
        return *table;
    }

    // Reads every field present in `json` into `object`, in table order; absent ones keep their value.
    // Members not in the table are errors, except the `reservedKeys` the caller handles itself.
    static void Read(const nlohmann::json& json, T& object, FieldReadContext& context,
                     std::initializer_list<std::string_view> reservedKeys = {})
    {
        if (!json.is_object())
            context.Expected("an object", json);
        const Fields<T>& table = Get();
        for (const auto& item : json.items())
        {
            if (!table.Find(item.key()) && !IsReserved(item.key(), reservedKeys))
            {
                auto scope = context.Enter(item.key());
                context.Fail("unknown field \"" + item.key() + "\"");
            }
        }
        for (const FieldInfo<T>& field : table.entries())
        {
            const auto found = json.find(field.name);
            if (found == json.end())
                continue;
            auto scope = context.Enter(field.name);
            field.read(*found, object, context);
        }
    }

    // Writes every field of `object` as one JSON object.
    static nlohmann::json Write(const T& object, FieldWriteContext& context)
    {
        nlohmann::json json = nlohmann::json::object();
        for (const FieldInfo<T>& field : Get().entries())
            json[field.name] = field.write(object, context);
        return json;
    }

private:
    // Builds the table once from the type's DescribeFields (empty without one).
    static std::unique_ptr<const Fields<T>> Build()
    {
        auto fields = std::make_unique<Fields<T>>();
        if constexpr (DescribesFields<T>)
            T::DescribeFields(*fields);
        return fields;
    }

    // Whether `key` belongs to the caller rather than to a field.
    static bool IsReserved(const std::string& key, std::initializer_list<std::string_view> reservedKeys)
    {
        for (std::string_view reserved : reservedKeys)
            if (key == reserved)
                return true;
        return false;
    }
};

// Plain structs with their own field table nest as JSON objects (groups inside groups).
template <class S>
requires(DescribesFields<S> && !std::is_base_of_v<Object, S>) struct FieldCodec<S>
{
    // Reads the group's fields; absent ones keep their defaults.
    static void Read(const nlohmann::json& json, S& value, FieldReadContext& context)
    {
        FieldTable<S>::Read(json, value, context);
    }
    // Writes the group as an object.
    static nlohmann::json Write(const S& value, FieldWriteContext& context)
    {
        return FieldTable<S>::Write(value, context);
    }
};

} // namespace rk
