/*
 * Checks that remote values live in PlayerPrefs under their keys, with a default held by the
 * object as the fallback. The first tests drive single value objects; the later ones drive a whole
 * FirebaseRemoteConfig through its wake-up, its recorded defaults and its fetched values,
 * comparing what the objects return with what the store holds. kDefaults is the shared table of
 * expected keys and values, and its order matters as well. A launch is simulated by building a new
 * config object on the same store, so what survives between two of them is what was stored.
 */
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/FieldTable.h"
#include "sdk/remote/FirebaseFloatValue.h"
#include "sdk/remote/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

using QuorvelSDKSlim::FirebaseBoolValue;
using QuorvelSDKSlim::FirebaseFloatValue;
using QuorvelSDKSlim::FirebaseIntValue;
using QuorvelSDKSlim::FirebaseRemoteConfig;
using QuorvelSDKSlim::FirebaseStringValue;
using rk::PlayerPrefs;

namespace
{

// Every test runs on a fresh in-memory store.
class RemoteValuesTest : public ::testing::Test
{
protected:
    // The tests reach PlayerPrefs through static calls, so this world has to exist before the
    // first one.
    rk::World world{1};
};

// ---- the four value types --------------------------------------------------------------------------------

TEST_F(RemoteValuesTest, EachValueReadsItsDefaultUntilTheStoreHoldsItsKey)
{
    FirebaseStringValue text{"T", "a"};
    FirebaseIntValue number{"I", 7};
    FirebaseFloatValue fraction{"F", 0.5f};
    FirebaseBoolValue flag{"B", true};
    EXPECT_EQ(text.Value(), "a");
    EXPECT_EQ(number.Value(), 7);
    EXPECT_FLOAT_EQ(fraction.Value(), 0.5f);
    EXPECT_TRUE(flag.Value());

    // The objects were built before these writes, so the new results show that Value looks at the
    // store at the time of the call. A switch is kept as an integer, hence SetInt for "B".
    PlayerPrefs::SetString("T", "b");
    PlayerPrefs::SetInt("I", -3);
    PlayerPrefs::SetFloat("F", 2.25f);
    PlayerPrefs::SetInt("B", 0);
    EXPECT_EQ(text.Value(), "b");
    EXPECT_EQ(number.Value(), -3);
    EXPECT_FLOAT_EQ(fraction.Value(), 2.25f);
    EXPECT_FALSE(flag.Value());
}

TEST_F(RemoteValuesTest, EachValueWritesTheStoreAndReadsItBackLive)
{
    FirebaseStringValue text{"T", "a"};
    FirebaseIntValue number{"I", 7};
    FirebaseFloatValue fraction{"F", 0.5f};
    FirebaseBoolValue flag{"B", false};
    text.SetValue("z");
    number.SetValue(12);
    fraction.SetValue(-1.5f);
    flag.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetString("T"), "z");
    EXPECT_EQ(PlayerPrefs::GetInt("I"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("F"), -1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 1);
    // A second object on the same key sees the write: nothing is cached.
    EXPECT_EQ(FirebaseIntValue("I", 0).Value(), 12);
    flag.SetValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 0);
}

TEST_F(RemoteValuesTest, ASwitchIsOnOnlyForAStoredOne)
{
    // With a default of true, a false result can only come from the stored number and not from the
    // fallback. Plain integer-to-bool conversion would turn 2, -1 and 100 into true; here they
    // read as off.
    const FirebaseBoolValue flag{"B", true};
    for (const int stored : {2, -1, 0, 100})
    {
        PlayerPrefs::SetInt("B", stored);
        EXPECT_FALSE(flag.Value()) << stored;
    }
    PlayerPrefs::SetInt("B", 1);
    EXPECT_TRUE(flag.Value());
}

TEST_F(RemoteValuesTest, ANewDefaultWritesTheStoreOnlyWhenAsked)
{
    FirebaseIntValue number{"MaxContinueAmount", 1};
    // Without the second argument just the object's default changes, from 1 to 3, and the store
    // stays empty.
    number.SetToDefaultValue(3);
    EXPECT_FALSE(PlayerPrefs::HasKey("MaxContinueAmount"));
    EXPECT_EQ(number.Value(), 3);
    PlayerPrefs::SetInt("MaxContinueAmount", 5);
    number.SetToDefaultValue(4);
    EXPECT_EQ(number.Value(), 5) << "a stored value hides the default";
    // Passing true also overwrites the stored 5. Deleting the key then exposes the object's own
    // default, which must be 3 and not the 4 set before.
    number.SetToDefaultValue(3, true);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), 3);
    PlayerPrefs::DeleteKey("MaxContinueAmount");
    EXPECT_EQ(number.Value(), 3) << "and the default changed too";
}

// ---- the configuration
// -------------------------------------------------------------------------------------

struct KeyDefault
{
    const char* key;
    // JSON lets one table hold text, numbers and switches. Its comparison respects types: false
    // does not equal 0, so a switch recorded as a number would fail.
    nlohmann::json value;
};

// The keys in the order the defaults are recorded, each with its shipped default.
const std::vector<KeyDefault> kDefaults = {
    {"ConfigVersion", "0.1"},
    {"MaxContinueAmount", 1},
    {"ABTestVersion", ""},
    {"IsAdsEnabled", true},
    {"IsBannerEnabled", false},
    {"IsInterstitialEnabled", false},
    {"InterstitalSessionStartEnabled", false},
    {"InterstitialLevelCompleteCounter", 0},
    {"InterstitialLevelFailedCounter", 0},
    {"InterstitialMinLevel", 0},
    {"IsRewardVideosEnabled", true},
    {"RewardVideoCoolDown", 0},
    {"InterstitialCoolDown", 0},
    {"IsTestSuiteEnabled", false},
    {"IsRateUsEnabled", true},
};

TEST_F(RemoteValuesTest, AFreshDeviceReadsEveryDefaultAndStoresOnlyTheFlushLabel)
{
    FirebaseRemoteConfig config;
    config.OnWake();
    // Must stop the test on a mismatch, because the loop below indexes kDefaults by position and
    // would run past its end if more entries were recorded.
    ASSERT_EQ(config.ConfigDefaults.size(), kDefaults.size());
    std::size_t i = 0;
    for (const auto& [key, value] : config.ConfigDefaults)
    {
        EXPECT_EQ(key, kDefaults[i].key) << "position " << i;
        EXPECT_EQ(value, kDefaults[i].value) << key;
        // Recording a default reads the value without writing it, so the key must still be missing
        // afterwards.
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        ++i;
    }
    EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
    EXPECT_EQ(config.FetchTimeSpanHours, 6);
}

TEST_F(RemoteValuesTest, AKeyRecordedTwiceKeepsItsFirstValue)
{
    FirebaseRemoteConfig config;
    config.SetDefaults();
    // The second SetDefaults now reads 6 for this key, yet the entry recorded as 1 has to stay.
    // Repeating the call must neither throw nor add entries.
    PlayerPrefs::SetInt("MaxContinueAmount", 6);
    EXPECT_NO_THROW(config.SetDefaults());
    EXPECT_EQ(config.ConfigDefaults.size(), kDefaults.size());
    EXPECT_EQ(config.ConfigDefaults.at("MaxContinueAmount"), 1);
}

TEST_F(RemoteValuesTest, TheSceneCanChangeKeysAndDefaults)
{
    FirebaseRemoteConfig config;
    rk::FieldReadContext context("scene");
    // Fields the scene leaves out keep their constructed values: MaxContinueAmount gets a new
    // default but no new key, while IsBannerEnabled gets both.
    rk::FieldTable<FirebaseRemoteConfig>::Read(
        {{"FlushDeviceConfig", "3"},
         {"MaxContinueAmount", {{"m_DefaultValue", 2}}},
         {"IsBannerEnabled", {{"Key", "BannerOn"}, {"m_DefaultValue", true}}}},
        config, context);
    EXPECT_EQ(config.FlushDeviceConfig, "3");
    EXPECT_EQ(config.MaxContinueAmount.Value(), 2);
    EXPECT_TRUE(config.IsBannerEnabled.Value());
    // A write reveals which key the object really uses. The -1 fallback tells a stored 0 from a
    // missing key.
    config.IsBannerEnabled.SetValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("BannerOn", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsBannerEnabled"));
}

TEST_F(RemoteValuesTest, AStoredValueHoldsAcrossLaunchesWithTheSameFlushLabel)
{
    {
        // The inner scope destroys the first config before the second one wakes, so the setting
        // can reach it through the store alone.
        FirebaseRemoteConfig first;
        first.OnWake();
        PlayerPrefs::SetInt("IsAdsEnabled", 0);
    }
    FirebaseRemoteConfig next;
    next.OnWake();
    EXPECT_FALSE(next.IsAdsEnabled.Value());
    EXPECT_EQ(next.ConfigDefaults.at("IsAdsEnabled"), false) << "the defaults record the current values";
}

TEST_F(RemoteValuesTest, ANewFlushLabelWipesEveryStoredRemoteValueOnce)
{
    {
        // Leaves the label "1" in the store, so that the "2" below counts as a change.
        FirebaseRemoteConfig first;
        first.OnWake();
    }
    // The same integer goes under text and switch keys too, as the check after the wipe is about
    // whether a key exists, not about its type.
    for (const KeyDefault& entry : kDefaults)
        PlayerPrefs::SetInt(entry.key, 9);
    PlayerPrefs::SetInt("CoinsAmount", 40);

    FirebaseRemoteConfig next;
    // Has to be set before OnWake, which compares it with the stored label.
    next.FlushDeviceConfig = "2";
    next.OnWake();
    for (const KeyDefault& entry : kDefaults)
        EXPECT_FALSE(PlayerPrefs::HasKey(entry.key)) << entry.key;
    EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "2");
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsAmount"), 40) << "only remote values are flushed";
    EXPECT_EQ(next.MaxContinueAmount.Value(), 1);
    EXPECT_EQ(next.ConfigDefaults.size(), kDefaults.size());
    // Recording before the wipe would have captured the stored 9 instead of the default 1.
    EXPECT_EQ(next.ConfigDefaults.at("MaxContinueAmount"), 1)
        << "the defaults are recorded again after the wipe";

    // A value stored after the flush must survive the next wake, since the stored label is now "2"
    // as well.
    PlayerPrefs::SetInt("MaxContinueAmount", 4);
    FirebaseRemoteConfig later;
    later.FlushDeviceConfig = "2";
    later.OnWake();
    EXPECT_EQ(later.MaxContinueAmount.Value(), 4) << "the same label flushes nothing";
}

struct CoolDownCase
{
    int rewardVideo;
    int interstitial;
    // True when at least one cool-down is above zero.
    bool timeBased;
    // True when at least one cool-down is zero or less, so 30 with 0 makes both answers true.
    bool eitherDisabled;
};

class CoolDownTest : public ::testing::TestWithParam<CoolDownCase>
{
protected:
    rk::World world{1};
};

TEST_P(CoolDownTest, PacingIsTimeBasedWhenEitherCoolDownIsSet)
{
    const CoolDownCase& c = GetParam();
    FirebaseRemoteConfig config;
    config.RewardVideoCoolDown.SetValue(c.rewardVideo);
    config.InterstitialCoolDown.SetValue(c.interstitial);
    EXPECT_EQ(config.IsInterstitialTimeBased(), c.timeBased);
    EXPECT_EQ(config.IsInterstitialOrRewardVideoDisabled(), c.eitherDisabled);
}

// Covers neither, one, the other and both being set. The row with -5 shows that a negative
// cool-down counts as not set, just like 0.
INSTANTIATE_TEST_SUITE_P(CoolDowns, CoolDownTest,
                         ::testing::Values(CoolDownCase{0, 0, false, true}, CoolDownCase{30, 0, true, true},
                                           CoolDownCase{0, 45, true, true}, CoolDownCase{30, 45, true, false},
                                           CoolDownCase{-5, -5, false, true}));

// ---- fetched values
// ------------------------------------------------------------------------------------------

TEST_F(RemoteValuesTest, FetchedValuesAreWrittenThroughTheirObjects)
{
    FirebaseRemoteConfig config;
    const bool changed = config.ApplyFetchedValues({{"MaxContinueAmount", 0},
                                                    {"IsAdsEnabled", false},
                                                    {"ConfigVersion", "2.0"},
                                                    {"InterstitialCoolDown", 30}});
    EXPECT_TRUE(changed);
    // The fetched 0 and false are real values that must be stored; the -1 fallback would show up
    // if they had been skipped.
    EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsAdsEnabled", -1), 0);
    EXPECT_EQ(config.ConfigVersion.Value(), "2.0");
    EXPECT_TRUE(config.IsInterstitialTimeBased());
}

TEST_F(RemoteValuesTest, FetchingTheValuesAlreadyReadChangesNothing)
{
    FirebaseRemoteConfig config;
    // The fetch is compared with what Value returns, wherever that comes from: 3 matches this
    // stored number, while 1 and true match defaults that were never stored.
    PlayerPrefs::SetInt("InterstitialMinLevel", 3);
    EXPECT_FALSE(config.ApplyFetchedValues(
        {{"MaxContinueAmount", 1}, {"InterstitialMinLevel", 3}, {"IsRateUsEnabled", true}}));
    EXPECT_FALSE(config.ApplyFetchedValues(nlohmann::json::object()));
    EXPECT_TRUE(config.ApplyFetchedValues({{"InterstitialMinLevel", 4}}));
}

struct IgnoredCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    nlohmann::json values;
};

class IgnoredFetchTest : public ::testing::TestWithParam<IgnoredCase>
{
protected:
    rk::World world{1};
};

TEST_P(IgnoredFetchTest, AnUnknownKeyOrAValueOfAnotherTypeIsSkippedAndTheRestApplies)
{
    FirebaseRemoteConfig config;
    // A copy, because the parameter is const and the untouched original is needed for the last
    // check.
    nlohmann::json values = GetParam().values;
    // One good entry beside the bad one shows that skipping does not end the whole fetch. It is
    // also the reason the call returns true.
    values["InterstitialMinLevel"] = 5;
    EXPECT_TRUE(config.ApplyFetchedValues(values));
    EXPECT_EQ(config.InterstitialMinLevel.Value(), 5);
    // Walks the original values, as the copy also holds InterstitialMinLevel, which is stored by
    // now.
    for (const auto& [key, value] : GetParam().values.items())
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// Types must match without conversion: 2.5 is not rounded, "3" is not parsed, and 1 is no switch
// here even though a switch is stored as 1. The range rows use 2 to the power of 32 with either
// sign, which does not fit a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Values, IgnoredFetchTest,
    ::testing::Values(IgnoredCase{"UnknownKey", {{"MaxContinueAmmount", 3}}},
                      IgnoredCase{"TextForASwitch", {{"IsBannerEnabled", "true"}}},
                      IgnoredCase{"NumberForASwitch", {{"IsBannerEnabled", 1}}},
                      IgnoredCase{"TextForAnInteger", {{"MaxContinueAmount", "3"}}},
                      IgnoredCase{"FractionForAnInteger", {{"MaxContinueAmount", 2.5}}},
                      IgnoredCase{"IntegerBeyondRange", {{"InterstitialCoolDown", 4294967296LL}}},
                      IgnoredCase{"NegativeBeyondRange", {{"InterstitialCoolDown", -4294967296LL}}},
                      IgnoredCase{"NumberForText", {{"ConfigVersion", 2}}},
                      IgnoredCase{"NullForText", {{"ABTestVersion", nullptr}}},
                      IgnoredCase{"ObjectForASwitch", {{"IsAdsEnabled", {{"value", true}}}}}),
    [](const ::testing::TestParamInfo<IgnoredCase>& i_Info) { return std::string(i_Info.param.name); });

} // namespace
