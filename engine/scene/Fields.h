#pragma once
// The field table of one type: serialised name -> member, in declaration order.
//   static void DescribeFields(rk::Fields<MyComponent>& f) { f("speed", &MyComponent::speed)("target", ...);
//   }
// A derived type calls Base::DescribeFields(f) first; the table accepts members of T's bases.

#include "engine/scene/FieldCodec.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rk
{

// One serialised member of T.
template <class T>
struct FieldInfo
{
    // Name in files.
    std::string name;
    // Plain value, object reference or asset reference.
    FieldKind kind;
    // Reads the member of `object` from `json`.
    std::function<void(const nlohmann::json&, T&, FieldReadContext&)> read;
    // Writes the member of `object`.
    std::function<nlohmann::json(const T&, FieldWriteContext&)> write;
};

// Builder and holder of T's field table.
template <class T>
class Fields
{
public:
    // Adds member `member` (of T or one of its bases) under `name`; names must be unique.
    template <class C, class M>
    requires std::is_base_of_v<C, T> Fields& operator()(std::string_view name, M C::*member)
    {
        static_assert(Serialisable<M>, "no FieldCodec for this member type");
        if (Find(name))
            throw std::logic_error("field \"" + std::string(name) + "\" declared twice");
        m_Entries.push_back(
            FieldInfo<T>{std::string(name), FieldKindOf<M>(),
                         [member](const nlohmann::json& json, T& object, FieldReadContext& context)
                         { FieldCodec<M>::Read(json, static_cast<C&>(object).*member, context); },
                         [member](const T& object, FieldWriteContext& context) -> nlohmann::json
                         { return FieldCodec<M>::Write(static_cast<const C&>(object).*member, context); }});
        return *this;
    }

    // Every field in declaration order.
    const std::vector<FieldInfo<T>>& entries() const { return m_Entries; }
    // The field called `name`, or null.
    const FieldInfo<T>* Find(std::string_view name) const
    {
        for (const auto& entry : m_Entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

private:
    std::vector<FieldInfo<T>> m_Entries;
};

// Whether T declares a field table.
template <class T>
concept DescribesFields = requires(Fields<T>& fields)
{
    T::DescribeFields(fields);
};

} // namespace rk
