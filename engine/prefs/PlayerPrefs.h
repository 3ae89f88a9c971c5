#pragma once
// The platform's persistent key-value store as scripts reach it: static calls on the current world's store.

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rk
{

class World;

// Static access to the key-value store installed in the current world (an in-memory one by default).
class PlayerPrefs
{
public:
    // Gives `world` the store its scripts will use (the executable installs the SQLite one).
    static void Install(World& world, std::unique_ptr<KeyValueStore> store);
    // The current world's store, created in memory on first use when none was installed.
    static KeyValueStore& Store();

    // The int under key, or defaultValue.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    // The float under key, or defaultValue.
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    // The string under key, or defaultValue.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Stores an int.
    static void SetInt(const std::string& key, std::int32_t value);
    // Stores a float.
    static void SetFloat(const std::string& key, float value);
    // Stores a string.
    static void SetString(const std::string& key, const std::string& value);
    // Whether key holds a value.
    static bool HasKey(const std::string& key);
    // Removes key.
    static void DeleteKey(const std::string& key);
    // Removes every key.
    static void DeleteAll();
    // Writes are durable as they happen; kept for callers that ask explicitly.
    static void Save() {}

    // Writes made while one lives are stored together when the outermost one ends: all of them or none.
    class Batch
    {
    public:
        // Opens a batch on the current world's store.
        Batch();
        // Closes it; the outermost batch stores its writes.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        // The store the batch was opened on.
        KeyValueStore& m_Store;
    };
};

} // namespace rk
