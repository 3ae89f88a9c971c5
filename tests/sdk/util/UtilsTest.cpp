/*
 * Checks that Utils builds a Google Play address from an application id, hands it to the world's
 * address opener, and does nothing for an empty id. The fixture replaces that opener with one that
 * records, so no browser starts.
 */
#include "sdk/util/Utils.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuorvelSDKSlim::Utils;

namespace
{

// A world whose address opener records instead of starting a desktop program.
class StorePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Utils is called without a world, so its static openers must reach this one through the
        // world that is current.
        world.application().urlOpener = [this](const std::string& url)
        {
            opened.push_back(url);
            return true;
        };
    }

    rk::World world{1};
    std::vector<std::string> opened;
};

// The second argument, "123", leaves no trace in the Android address.
TEST_F(StorePageTest, GetUrlStoreNamesTheStorePageOfTheIdOrNothingForAnEmptyId)
{
    EXPECT_EQ(Utils::GetUrlStore("com.quorvel.relaykick", "123"),
              "https://play.google.com/store/apps/details?id=com.quorvel.relaykick");
    EXPECT_EQ(Utils::GetUrlStore("", "123"), "");
}

// Both openers share one address format and differ here only in name.
TEST_F(StorePageTest, BothOpenersOpenTheStorePageOfANonEmptyId)
{
    Utils::OpenUrlStore("com.a", "1");
    Utils::OpenCrossPromoUrlStore("com.b", "2");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.a",
                                                "https://play.google.com/store/apps/details?id=com.b"}));
}

TEST_F(StorePageTest, AnEmptyIdOpensNothing)
{
    Utils::OpenUrlStore("", "anything");
    Utils::OpenCrossPromoUrlStore("", "anything");
    EXPECT_TRUE(opened.empty());
}

TEST(GetFuncNameTest, ReturnsItsArgumentUnchanged)
{
    EXPECT_EQ(Utils::GetFuncName("LevelCompleted"), "LevelCompleted");
    EXPECT_EQ(Utils::GetFuncName(), "");
}

} // namespace
