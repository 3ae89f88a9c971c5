#pragma once
// The persistent key-value store the game keeps its player data in: int, float and string values under
// string keys, one flat namespace, one value of one type per key.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace rk
{

// One stored value; the alternative's index is its type tag (int, float, string).
using StoreValue = std::variant<std::int32_t, float, std::string>;

// Typed access over any store; reading a key as a type other than the one it holds gives the default,
// with one warning naming the key, and leaves the stored value alone.
class KeyValueStore
{
public:
    // Stores are used through this interface and owned polymorphically.
    virtual ~KeyValueStore() = default;

    // The int under key, or defaultValue when it is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The float under key, or defaultValue when it is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    // The string under key, or defaultValue when it is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Stores an int under key, replacing any value of any type; false when it could not be stored.
    bool SetInt(std::string_view key, std::int32_t value);
    // Stores a float under key, replacing any value of any type; false when it could not be stored.
    bool SetFloat(std::string_view key, float value);
    // Stores a string under key, replacing any value of any type; false when it could not be stored.
    bool SetString(std::string_view key, std::string_view value);

    // The value under key with its type, or nothing when the key is absent.
    virtual std::optional<StoreValue> Read(std::string_view key) const = 0;
    // Stores value under key, replacing what was there; false when it could not be stored.
    virtual bool Write(std::string_view key, StoreValue value) = 0;
    // Whether key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes key if present; false when the removal could not be stored.
    virtual bool DeleteKey(std::string_view key) = 0;
    // Removes every key; false when the removal could not be stored.
    virtual bool DeleteAll() = 0;

    // Holds writes back until the matching EndBatch; batches nest.
    virtual void BeginBatch() {}
    // Ends a batch; the outermost one stores every write made inside it together, all or none.
    virtual void EndBatch() {}
    // Retries the writes the file refused earlier once their retry is due; cheap when nothing waits.
    virtual void RetryUnsaved() {}

private:
    // The value under key as T, or defaultValue when it is absent or holds another type.
    template <typename T>
    T ReadAs(std::string_view key, T defaultValue) const;
    // Warns about a key read as another type than it holds, once per key.
    void ReportMistyped(std::string_view key, const StoreValue& held, std::size_t wanted) const;

    // Keys already reported as holding another type.
    mutable std::set<std::string, std::less<>> m_MistypedReported;
};

} // namespace rk
