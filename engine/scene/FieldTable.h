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
        const auto& entries = Get().entries();
        field_detail::ReadTableObject(
            json, context, entries.size(),
            [&](std::size_t i) -> const std::string& { return entries[i].name; }, reservedKeys,
            [&](std::size_t i, const nlohmann::json& value) { entries[i].read(value, object, context); });
    }

    // Writes every field of `object` into `out` as one JSON object.
    static void Write(const T& object, nlohmann::json& out, FieldWriteContext& context)
    {
        field_detail::MakeObject(out);
        for (const FieldInfo<T>& field : Get().entries())
            field.write(object, field_detail::MemberOf(out, field.name), context);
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
    static void Write(const S& value, nlohmann::json& out, FieldWriteContext& context)
    {
        FieldTable<S>::Write(value, out, context);
    }
};

} // namespace rk
