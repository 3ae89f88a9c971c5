/*
 * Puts typed getters and setters on top of the virtual Read and Write that each store supplies.
 * Getters go through ReadAs, which compares the held alternative with the requested one and never
 * converts. Setters wrap the value in a StoreValue and pass on the result of Write.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

namespace rk
{

namespace
{
const char* KindName(std::size_t index)
{
    // Indexed by StoreValue::index(), so the order must follow the variant's alternatives.
    static constexpr const char* kNames[] = {"an int", "a float", "a string"};
    return kNames[index];
}
} // namespace

// The one place the "other type reads as the default" rule lives, shared by every store.
template <typename T>
T KeyValueStore::ReadAs(std::string_view key, T defaultValue) const
{
    std::optional<StoreValue> value = Read(key);
    if (!value)
        return defaultValue;
    // An int 3 read as float does not match and yields the default, not 3.0.
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    // Wrapping the default gives the wanted tag: a float default has index 1, "a float".
    ReportMistyped(key, *value, StoreValue(defaultValue).index());
    return defaultValue;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    return ReadAs(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    return ReadAs(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    // Converted first so that T is std::string, an alternative of StoreValue, which a view is not.
    return ReadAs(key, std::string(defaultValue));
}

void KeyValueStore::ReportMistyped(std::string_view key, const StoreValue& held, std::size_t wanted) const
{
    if (m_MistypedReported.contains(key))
        return;
    // Never cleared, so a key stays silent even after being rewritten with another wrong type.
    m_MistypedReported.emplace(key);
    RK_LOG_WARN("Store: \"{}\" holds {} where {} is read; using the default and keeping the stored value "
                "until the key is written",
                key, KindName(held.index()), KindName(wanted));
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value)
{
    return Write(key, StoreValue(value));
}

bool KeyValueStore::SetFloat(std::string_view key, float value)
{
    return Write(key, StoreValue(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    return Write(key, StoreValue(std::string(value)));
}

} // namespace rk
