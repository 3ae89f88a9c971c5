#include "engine/store/KeyValueStore.h"

namespace rk
{

namespace
{
// The one place the "other type reads as the default" rule lives, shared by every store.
template <typename T>
T ReadAs(const KeyValueStore& store, std::string_view key, T defaultValue)
{
    std::optional<StoreValue> value = store.Read(key);
    if (!value)
        return defaultValue;
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    return defaultValue;
}
} // namespace

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    return ReadAs(*this, key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    return ReadAs(*this, key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    return ReadAs(*this, key, std::string(defaultValue));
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
