#pragma once
// The field table of one type: serialised name -> member, in declaration order.
//   static void DescribeFields(rk::Fields<MyComponent>& f) { f("speed", &MyComponent::speed)("target", ...);
//   }
// A derived type calls Base::DescribeFields(f) first; the table accepts members of T's bases.

#include "engine/scene/FieldCodec.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rk
{

template <class T>
class Fields;

// One serialised member of T.
template <class T>
struct FieldInfo
{
    // Name in files.
    std::string name;
    // Plain value, object reference or asset reference.
    FieldKind kind = FieldKind::Value;

    // Reads the member of `object` from `json`.
    void read(const nlohmann::json& json, T& object, FieldReadContext& context) const
    {
        m_Read(*this, json, object, context);
    }
    // Writes the member of `object` into `out`.
    void write(const T& object, nlohmann::json& out, FieldWriteContext& context) const
    {
        m_Write(*this, object, out, context);
    }

private:
    template <class Other>
    friend class Fields;

    using Reader = void (*)(const FieldInfo&, const nlohmann::json&, T&, FieldReadContext&);
    using Writer = void (*)(const FieldInfo&, const T&, nlohmann::json&, FieldWriteContext&);

    // Plain functions of the member's type rather than std::function objects: every field declared costs
    // its translation unit two small functions instead of two type-erased wrappers, which were a tenth of a
    // release build's compile time.
    Reader m_Read = nullptr;
    Writer m_Write = nullptr;
    // The member pointer's bytes, read back by m_Read and m_Write, which know its type.
    unsigned char m_Member[2 * sizeof(std::ptrdiff_t)] = {};
    // On a field that a base's table declared: the base's own entry, reached through the base.
    std::shared_ptr<const void> m_Inner;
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
        FieldInfo<T> info;
        static_assert(sizeof(member) <= sizeof(info.m_Member));
        info.name = std::string(name);
        info.kind = FieldKindOf<M>();
        info.m_Read = &ReadMember<C, M>;
        info.m_Write = &WriteMember<C, M>;
        std::memcpy(info.m_Member, &member, sizeof(member));
        Add(std::move(info));
        return *this;
    }

    // Lets `Base::DescribeFields(f)` take this table: the base's fields land here, in call order.
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) operator Fields<B>&()
    {
        auto view = std::make_shared<Fields<B>>();
        view->m_Forward = [this](FieldInfo<B> info)
        {
            FieldInfo<T> through;
            through.name = info.name;
            through.kind = info.kind;
            through.m_Read = &ReadThroughBase<B>;
            through.m_Write = &WriteThroughBase<B>;
            through.m_Inner = std::make_shared<const FieldInfo<B>>(std::move(info));
            Add(std::move(through));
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

    // The member pointer `field` was declared with.
    template <class C, class M>
    static M C::*StoredMember(const FieldInfo<T>& field)
    {
        M C::*member;
        std::memcpy(&member, field.m_Member, sizeof(member));
        return member;
    }
    // Reads member `M C::*` of `object`.
    template <class C, class M>
    static void ReadMember(const FieldInfo<T>& field, const nlohmann::json& json, T& object,
                           FieldReadContext& context)
    {
        FieldCodec<M>::Read(json, static_cast<C&>(object).*StoredMember<C, M>(field), context);
    }
    // Writes member `M C::*` of `object`.
    template <class C, class M>
    static void WriteMember(const FieldInfo<T>& field, const T& object, nlohmann::json& out,
                            FieldWriteContext& context)
    {
        FieldCodec<M>::Write(static_cast<const C&>(object).*StoredMember<C, M>(field), out, context);
    }
    // Reads a field of base B's table through the base.
    template <class B>
    static void ReadThroughBase(const FieldInfo<T>& field, const nlohmann::json& json, T& object,
                                FieldReadContext& context)
    {
        static_cast<const FieldInfo<B>*>(field.m_Inner.get())->read(json, static_cast<B&>(object), context);
    }
    // Writes a field of base B's table through the base.
    template <class B>
    static void WriteThroughBase(const FieldInfo<T>& field, const T& object, nlohmann::json& out,
                                 FieldWriteContext& context)
    {
        static_cast<const FieldInfo<B>*>(field.m_Inner.get())
            ->write(static_cast<const B&>(object), out, context);
    }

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
