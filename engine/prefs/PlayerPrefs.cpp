#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/World.h"
#include "engine/store/MemoryKeyValueStore.h"

namespace rk
{

namespace
{
// Holds the world's store so that it lives and dies with the world, and gives refused writes their retry
// between frames.
class StoreHolder final : public WorldSystem
{
public:
    std::unique_ptr<KeyValueStore> store;

    void OnFrameStart(float) override { store->RetryUnsaved(); }
};

StoreHolder& Holder(World& world)
{
    if (StoreHolder* holder = world.GetSystem<StoreHolder>())
        return *holder;
    auto& holder = world.AddSystem(std::make_unique<StoreHolder>());
    holder.store = std::make_unique<MemoryKeyValueStore>();
    return holder;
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

// A refused write stays held by the store, which reports it once; the callers carry on either way.
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value)
{
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    Store().SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    Store().DeleteAll();
}

PlayerPrefs::Batch::Batch() : m_Store(Store())
{
    m_Store.BeginBatch();
}

PlayerPrefs::Batch::~Batch()
{
    m_Store.EndBatch();
}

} // namespace rk
