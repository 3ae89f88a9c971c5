// Behaviour every store must share, run against the in-memory store and the SQLite file store.

#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreSamples.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rk::test
{
namespace
{

// Returned only when a getter falls back to its default, so no test may store one of these as a
// real value.
constexpr std::int32_t kIntSentinel = -777;
constexpr float kFloatSentinel = -7.75f;
const std::string kStringSentinel = "sentinel";

// Checks that key reads back as expected through the typed getters, and as the default through the others.
void ExpectOnly(const KeyValueStore& store, std::string_view key, const StoreValue& expected)
{
    // At most one of these pointers is non-null, which picks the getter that must find the value.
    // For an expected -42, GetInt must give -42 while GetFloat gives -7.75 and GetString gives
    // "sentinel".
    const auto* integer = std::get_if<std::int32_t>(&expected);
    const auto* real = std::get_if<float>(&expected);
    const auto* text = std::get_if<std::string>(&expected);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, kIntSentinel), integer ? *integer : kIntSentinel);
    EXPECT_TRUE(SameValue(store.GetFloat(key, kFloatSentinel), real ? *real : kFloatSentinel));
    EXPECT_EQ(store.GetString(key, kStringSentinel), text ? *text : kStringSentinel);
}

template <typename Store>
class KeyValueStoreBehaviour : public ::testing::Test
{
protected:
    std::unique_ptr<KeyValueStore> MakeStore()
    {
        // The branch not taken is dropped at compile time, so the SQLite store needs no default
        // constructor and the in-memory one no path.
        if constexpr (std::is_same_v<Store, SqliteKeyValueStore>)
            return std::make_unique<SqliteKeyValueStore>(m_Folder.Path() / "store.db");
        else
            return std::make_unique<Store>();
    }

    // Must stay declared before m_Store: MakeStore reads it while m_Store is being initialised,
    // and reverse destruction closes the store before its folder goes.
    TempFolder m_Folder;
    std::unique_ptr<KeyValueStore> m_Store = MakeStore();
};

// Names each run after its store rather than a bare index.
struct StoreTypeName
{
    // Any type other than the SQLite store is called "Memory", so a third store in StoreTypes
    // would need its own case here.
    template <typename Store>
    static std::string GetName(int)
    {
        return std::is_same_v<Store, SqliteKeyValueStore> ? "Sqlite" : "Memory";
    }
};

using StoreTypes = ::testing::Types<MemoryKeyValueStore, SqliteKeyValueStore>;
TYPED_TEST_SUITE(KeyValueStoreBehaviour, StoreTypes, StoreTypeName);

TYPED_TEST(KeyValueStoreBehaviour, AbsentKeyReadsTheGivenDefaultOrZero)
{
    KeyValueStore& store = *this->m_Store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetFloat("missing"), 0.f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "-1"), "-1");
    // Read tells an absent key from a stored zero or empty string, which the getters called
    // without a default cannot.
    EXPECT_FALSE(store.Read("missing").has_value());
}

TYPED_TEST(KeyValueStoreBehaviour, EverySampleRoundTripsAndReadsAsDefaultThroughOtherTypes)
{
    KeyValueStore& store = *this->m_Store;
    // All samples go in before the first is read, so a write that disturbed another key would show
    // up in the second loop.
    for (const StoreSample& sample : StoreSamples())
        ASSERT_TRUE(store.Write(sample.key, sample.value)) << sample.key;
    for (const StoreSample& sample : StoreSamples())
    {
        SCOPED_TRACE("key '" + sample.key + "'");
        ExpectOnly(store, sample.key, sample.value);
    }
}

TYPED_TEST(KeyValueStoreBehaviour, TypedSettersStoreTheirType)
{
    KeyValueStore& store = *this->m_Store;
    ASSERT_TRUE(store.SetInt("int", -42));
    ASSERT_TRUE(store.SetFloat("float", 0.1f));
    ASSERT_TRUE(store.SetString("string", "12"));
    ExpectOnly(store, "int", -42);
    ExpectOnly(store, "float", 0.1f);
    // Text that looks like a number is still text: an int read gives the default.
    ExpectOnly(store, "string", std::string("12"));
}

// One value written over another under the same key; name labels a failure.
struct OverwriteCase
{
    const char* name;
    StoreValue first;
    StoreValue second;
};

TYPED_TEST(KeyValueStoreBehaviour, OverwriteReplacesValueAndType)
{
    // In the first case both values equal three, so only the type can tell them apart: afterwards
    // GetInt must give its default and GetFloat 3. All cases share one key, so each also starts
    // over what the case before it left.
    const OverwriteCase cases[] = {
        {"int by float", 3, 3.f},
        {"float by string", 1.5f, std::string("1.5")},
        {"string by int", std::string("x"), 9},
        {"int by int", 1, -2},
        {"string by empty string", std::string("full"), std::string()},
    };
    KeyValueStore& store = *this->m_Store;
    for (const OverwriteCase& overwrite : cases)
    {
        SCOPED_TRACE(overwrite.name);
        ASSERT_TRUE(store.Write("key", overwrite.first));
        ASSERT_TRUE(store.Write("key", overwrite.second));
        ExpectOnly(store, "key", overwrite.second);
    }
}

TYPED_TEST(KeyValueStoreBehaviour, DeleteKeyRemovesOnlyThatKey)
{
    KeyValueStore& store = *this->m_Store;
    ASSERT_TRUE(store.SetInt("coins", 10));
    ASSERT_TRUE(store.SetInt("level", 3));
    ASSERT_TRUE(store.DeleteKey("coins"));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    ExpectOnly(store, "level", 3);
    // Deleting an absent key counts as success: the result says the key is gone, not that
    // something was removed.
    EXPECT_TRUE(store.DeleteKey("never stored"));
    // A deleted key can come back with another type; nothing of the old integer may remain.
    ASSERT_TRUE(store.SetString("coins", "back"));
    ExpectOnly(store, "coins", std::string("back"));
}

TYPED_TEST(KeyValueStoreBehaviour, DeleteAllRemovesEveryKeyAndStoreStaysUsable)
{
    KeyValueStore& store = *this->m_Store;
    for (const StoreSample& sample : StoreSamples())
        ASSERT_TRUE(store.Write(sample.key, sample.value));
    ASSERT_TRUE(store.DeleteAll());
    for (const StoreSample& sample : StoreSamples())
        EXPECT_FALSE(store.HasKey(sample.key)) << sample.key;
    // Clearing must leave the store ready for new writes, not merely empty.
    ASSERT_TRUE(store.SetInt("after", 1));
    ExpectOnly(store, "after", 1);
}

TYPED_TEST(KeyValueStoreBehaviour, EmptyViewKeyAndValueAreTheEmptyString)
{
    // A default-constructed view has a null pointer; it must still mean "", not "no value".
    KeyValueStore& store = *this->m_Store;
    ASSERT_TRUE(store.SetString(std::string_view(), std::string_view()));
    ExpectOnly(store, "", std::string());
    // Deleting through a null view must reach the same entry that "" names.
    ASSERT_TRUE(store.DeleteKey(std::string_view()));
    EXPECT_FALSE(store.HasKey(""));
}

TYPED_TEST(KeyValueStoreBehaviour, KeysDifferingInCaseOrSpaceAreDistinct)
{
    KeyValueStore& store = *this->m_Store;
    ASSERT_TRUE(store.SetInt("Key", 1));
    ASSERT_TRUE(store.SetInt("key", 2));
    // The trailing space is part of the key, so this must not overwrite the 2 stored just above.
    ASSERT_TRUE(store.SetInt("key ", 3));
    ExpectOnly(store, "Key", 1);
    ExpectOnly(store, "key", 2);
    ExpectOnly(store, "key ", 3);
}

} // namespace
} // namespace rk::test
