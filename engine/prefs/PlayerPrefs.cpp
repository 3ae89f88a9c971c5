#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryKeyValueStore.h"

namespace rk
{

namespace
{
// Holds the world's store so that it lives and dies with the world.
class StoreHolder final : public WorldSystem
{
public:
    std::unique_ptr<KeyValueStore> store;
};

StoreHolder& Holder(World& world)
{
    if (StoreHolder* holder = world.GetSystem<StoreHolder>())
        return *holder;
    auto& holder = world.AddSystem(std::make_unique<StoreHolder>());
    holder.store = std::make_unique<MemoryKeyValueStore>();
    return holder;
}

void Report(bool stored, const std::string& key)
{
    if (!stored)
        RK_LOG_ERROR("could not store the value of \"{}\"", key);
}
} // namespace

void PlayerPrefs::Install(World& world, std::unique_ptr<KeyValueStore> store)
{
    Holder(world).store = std::move(store);
}

KeyValueStore& PlayerPrefs::Store()
{
    return *Holder(World::Current()).store;
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue)
{
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value)
{
    Report(Store().SetInt(key, value), key);
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    Report(Store().SetFloat(key, value), key);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Report(Store().SetString(key, value), key);
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Report(Store().DeleteKey(key), key);
}

void PlayerPrefs::DeleteAll()
{
    Report(Store().DeleteAll(), "*");
}

} // namespace rk
