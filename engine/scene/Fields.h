#pragma once
// The field table of one type: serialised name -> member, in declaration order.
//   static void DescribeFields(rk::Fields<MyComponent>& f) { f("speed", &MyComponent::speed)("target", ...);
//   }
// A derived type calls Base::DescribeFields(f) first; the table accepts members of T's bases.

#include "engine/scene/FieldCodec.h"

#include <functional>
#include <memory>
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
    // Writes the member of `object` into `out`.
    std::function<void(const T&, nlohmann::json&, FieldWriteContext&)> write;
};

// Builder and holder of T's field table.
template <class T>
class Fields
{
public:
    // An empty table.
    Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // Adds member `member` (of T or one of its bases) under `name`; names must be unique.
    template <class C, class M>
    requires std::is_base_of_v<C, T> Fields& operator()(std::string_view name, M C::*member)
    {
        static_assert(Serialisable<M>, "no FieldCodec for this member type");
        Add(FieldInfo<T>{std::string(name), FieldKindOf<M>(),
                         [member](const nlohmann::json& json, T& object, FieldReadContext& context)
                         { FieldCodec<M>::Read(json, static_cast<C&>(object).*member, context); },
                         [member](const T& object, nlohmann::json& out, FieldWriteContext& context)
                         { FieldCodec<M>::Write(static_cast<const C&>(object).*member, out, context); }});
        return *this;
    }

    // Lets `Base::DescribeFields(f)` take this table: the base's fields land here, in call order.
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) operator Fields<B>&()
    {
        auto view = std::make_shared<Fields<B>>();
        view->m_Forward = [this](FieldInfo<B> info)
        {
            Add(FieldInfo<T>{std::move(info.name), info.kind,
                             [read = std::move(info.read)](const nlohmann::json& json, T& object,
                                                           FieldReadContext& context)
                             { read(json, static_cast<B&>(object), context); },
                             [write = std::move(info.write)](const T& object, nlohmann::json& out,
                                                             FieldWriteContext& context)
                             { write(static_cast<const B&>(object), out, context); }});
        };
        m_Views.push_back(view);
        return *view;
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
    template <class Other>
    friend class Fields;

    // Adds a field, or hands it to the derived table when this is a base's view.
    void Add(FieldInfo<T> info)
    {
        if (m_Forward)
            return m_Forward(std::move(info));
        if (Find(info.name))
            throw std::logic_error("field \"" + info.name + "\" declared twice");
        m_Entries.push_back(std::move(info));
    }

    // Fields in declaration order.
    std::vector<FieldInfo<T>> m_Entries;
    // Set on a base-class view: passes each field on to the derived table.
    std::function<void(FieldInfo<T>)> m_Forward;
    // Base-class views handed out, kept so the references returned stay valid.
    std::vector<std::shared_ptr<void>> m_Views;
};

// Whether T declares a field table.
template <class T>
concept DescribesFields = requires(Fields<T>& fields)
{
    T::DescribeFields(fields);
};

} // namespace rk

// Plain structs with their own table nest as groups: their codec comes with every field table.
#include "engine/scene/FieldTable.h"
