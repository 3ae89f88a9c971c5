#pragma once
// A remote-configuration value: a key and a default; subclasses keep the current value in the store.

#include "engine/scene/Fields.h"

#include <string>
#include <utility>

namespace QuorvelSDKSlim
{

// The generic wrapper; this form keeps its value in memory, the typed subclasses replace it with the store.
template <class T>
class FirebaseGenericValueType
{
public:
    // The remote key, also the key in the persistent store.
    std::string Key;

    // Stores the key and the default.
    FirebaseGenericValueType(std::string i_Key, T i_DefaultValue)
        : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue), m_Value(i_DefaultValue)
    {
    }
    // Derived value types are held through this base.
    virtual ~FirebaseGenericValueType() = default;

    // The current value.
    virtual T Value() const { return m_Value; }
    // Sets the current value.
    virtual void SetValue(T i_Value) { m_Value = std::move(i_Value); }
    // Replaces the default; with `i_UpdateValue` the current value becomes it too.
    void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue = false)
    {
        m_DefaultValue = i_DefaultValue;
        if (i_UpdateValue)
            SetValue(std::move(i_DefaultValue));
    }

    // The value's serialised fields: the key and the default.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        f("Key", &FirebaseGenericValueType::Key)("m_DefaultValue", &FirebaseGenericValueType::m_DefaultValue);
    }

protected:
    // The value used while nothing is stored under `Key`.
    T m_DefaultValue;

private:
    // The current value; the default until something sets it.
    T m_Value;
};

} // namespace QuorvelSDKSlim
