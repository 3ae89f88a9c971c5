#pragma once
// A store that lives in memory only: the store of tests, and the read cache of the file store.

#include "engine/store/KeyValueStore.h"

#include <functional>
#include <unordered_map>

namespace rk
{

// Keeps every value in a hash map; nothing outlives the object.
class MemoryKeyValueStore final : public KeyValueStore
{
public:
    // The value under key with its type, or nothing when the key is absent.
    std::optional<StoreValue> Read(std::string_view key) const override;
    // Stores value under key; always succeeds.
    bool Write(std::string_view key, StoreValue value) override;
    // Whether key holds a value of any type.
    bool HasKey(std::string_view key) const override;
    // Removes key if present; always succeeds.
    bool DeleteKey(std::string_view key) override;
    // Removes every key; always succeeds.
    bool DeleteAll() override;

private:
    // Hashes keys as views so lookups by std::string_view allocate nothing.
    struct KeyHash
    {
        // Lets the map look string views up without building a string.
        using is_transparent = void;
        // The hash of the key's characters.
        std::size_t operator()(std::string_view key) const noexcept
        {
            return std::hash<std::string_view>{}(key);
        }
    };

    // The stored values by key.
    std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> m_Values;
};

} // namespace rk
