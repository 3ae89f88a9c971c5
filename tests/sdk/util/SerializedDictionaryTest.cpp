/*
 * Checks that SerializedDictionary converts between its map and two parallel lists, keyData and
 * valueData. OnBeforeSerialize rewrites the lists from the map and OnAfterDeserialize rebuilds the
 * map from the lists, each replacing what its target held.
 */
#include "sdk/util/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

namespace
{

// A concrete table, as the pools declare theirs.
class NamedCounts final : public QuorvelSDKSlim::SerializedDictionary<std::string, int>
{
};

// Stale data on the receiving side must go in both directions: first the old list entries, then
// the entry "x" that the empty lists do not contain.
TEST(SerializedDictionaryTest, AnEmptyDictionarySavesEmptyListsAndLoadsEmpty)
{
    NamedCounts table;
    table.keyData = {"stale"};
    table.valueData = {9};
    table.OnBeforeSerialize();
    EXPECT_TRUE(table.keyData.empty());
    EXPECT_TRUE(table.valueData.empty());
    table["x"] = 1;
    table.OnAfterDeserialize();
    EXPECT_TRUE(table.empty());
}

TEST(SerializedDictionaryTest, ALaterDuplicateKeyWinsOnLoad)
{
    NamedCounts table;
    table.keyData = {"k1", "k2", "k1"};
    table.valueData = {1, 2, 3};
    table.OnAfterDeserialize();
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("k1"), 3);
    EXPECT_EQ(table.at("k2"), 2);
}

TEST(SerializedDictionaryTest, SaveThenLoadGivesBackAnEqualDictionaryWithAlignedLists)
{
    NamedCounts table;
    table["enemy"] = 10;
    table["coin"] = 40;
    table["ball"] = 1;
    const std::unordered_map<std::string, int> before = table;

    table.OnBeforeSerialize();
    ASSERT_EQ(table.keyData.size(), 3u);
    ASSERT_EQ(table.valueData.size(), 3u);
    // The map has no fixed order, so the test checks that each key sits beside its own value and
    // not where it sits.
    for (std::size_t i = 0; i < table.keyData.size(); ++i)
        EXPECT_EQ(table.valueData[i], before.at(table.keyData[i]));

    NamedCounts loaded;
    loaded.keyData = table.keyData;
    loaded.valueData = table.valueData;
    loaded.OnAfterDeserialize();
    const std::unordered_map<std::string, int>& after = loaded;
    EXPECT_EQ(after, before);
}

} // namespace
