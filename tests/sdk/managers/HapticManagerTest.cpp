/*
 * Checks when the haptic manager plays a pattern and what it hands to its player. A request gets
 * through if a managers holder exists, its haptics switch is on, and its storage says vibration is
 * on; otherwise it is dropped. The player keeps a record of each pattern played, and the tests
 * read those records instead of a device. The long form of Haptic takes a pattern and two flags,
 * while the short form takes a kind and fills in the rest.
 */
#include "ManagersWorld.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuorvelSDKSlim::eHapticType;
using QuorvelSDKSlim::HapticManager;
using QuorvelSDKSlim::Managers;
using services::HapticPattern;

namespace
{

// Which switches are set, and whether a pattern must play.
struct GateCase
{
    const char* name;
    // Without a holder there is no storage either, whatever withStorage says, because storage is
    // created as the holder's child.
    bool withHolder;
    bool withStorage;
    bool hapticEnabled;
    bool vibrationOn;
    bool plays;
};

class HapticGateTest : public ::testing::TestWithParam<GateCase>
{
};

TEST_P(HapticGateTest, PlaysOnlyWithTheHolderItsSwitchAndThePlayersSetting)
{
    const GateCase& c = GetParam();
    ManagersWorld scene;
    scene.Load({.withHolder = c.withHolder,
                .withStorage = c.withStorage,
                .hapticEnabled = c.hapticEnabled,
                .withSound = false});
    // Rows without storage have nowhere to keep the player's setting, so vibrationOn has no effect
    // in them.
    if (scene.storage)
        scene.storage->SetIsVibrationOn(c.vibrationOn);

    scene.haptics->Haptic(HapticPattern::HeavyImpact, false, true);

    EXPECT_EQ(scene.haptics->Player().Records().size(), c.plays ? 1u : 0u);
    // Reading the gate must not bring a holder into being as a side effect: in the NoHolder row
    // there is still none after the call.
    EXPECT_EQ(Managers::IsInstanceNull(), !c.withHolder) << "asking must not create a holder";
}

// The last two rows have the haptics switch and vibration both on, so the absent object is the
// only reason nothing plays.
INSTANTIATE_TEST_SUITE_P(
    Switches, HapticGateTest,
    ::testing::Values(GateCase{"AllOn", true, true, true, true, true},
                      GateCase{"HapticsDisabledVibrationOn", true, true, false, true, false},
                      GateCase{"HapticsEnabledVibrationOff", true, true, true, false, false},
                      GateCase{"BothOff", true, true, false, false, false},
                      GateCase{"NoHolder", false, false, true, true, false},
                      GateCase{"HolderWithoutStorage", true, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HapticManagerTest, AFreshInstallVibrates)
{
    ManagersWorld scene;
    scene.Load({.withSound = false});
    // Confirms the starting point: no choice has been saved, so the call below depends on the
    // default, which is on.
    ASSERT_FALSE(rk::PlayerPrefs::HasKey("IsVibrationOn"));

    scene.haptics->Haptic(HapticPattern::Success);

    EXPECT_EQ(scene.haptics->Player().Records().size(), 1u);
}

TEST(HapticManagerTest, TheLongFormPassesPatternAndBothFlags)
{
    ManagersWorld scene;
    scene.Load({.withSound = false});

    // These flags are the reverse of the short form's false and true, so swapped or ignored
    // arguments would show in the record.
    scene.haptics->Haptic(HapticPattern::Warning, true, false);

    ASSERT_EQ(scene.haptics->Player().Records().size(), 1u);
    const services::HapticRecord& record = scene.haptics->Player().Records().front();
    EXPECT_EQ(record.pattern, HapticPattern::Warning);
    EXPECT_TRUE(record.defaultToRegularVibrate);
    EXPECT_FALSE(record.allowVibrationOnLegacyDevices);
}

// Sends each kind in turn and compares the records in the same order, one per call.
TEST(HapticManagerTest, TheShortFormMapsEveryKindByNameWithTheDefaultFlags)
{
    // The casts of 7 and -1 stand for values outside the named kinds, which fall back to Success
    // instead of being dropped.
    const std::vector<std::pair<eHapticType, HapticPattern>> cases{
        {eHapticType::Selection, HapticPattern::Selection},
        {eHapticType::Success, HapticPattern::Success},
        {eHapticType::Warning, HapticPattern::Warning},
        {eHapticType::Failure, HapticPattern::Failure},
        {eHapticType::LightImpact, HapticPattern::LightImpact},
        {eHapticType::MediumImpact, HapticPattern::MediumImpact},
        {eHapticType::HeavyImpact, HapticPattern::HeavyImpact},
        {static_cast<eHapticType>(7), HapticPattern::Success},
        {static_cast<eHapticType>(-1), HapticPattern::Success},
    };
    ManagersWorld scene;
    scene.Load({.withSound = false});

    for (const auto& [kind, pattern] : cases)
        scene.haptics->Haptic(kind);

    const auto& records = scene.haptics->Player().Records();
    // Has to hold before the loop, which indexes the records by case number.
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE("kind " + std::to_string(int(cases[i].first)));
        EXPECT_EQ(records[i].pattern, cases[i].second);
        EXPECT_FALSE(records[i].defaultToRegularVibrate);
        EXPECT_TRUE(records[i].allowVibrationOnLegacyDevices);
    }
}

// With the holder's switch off, the short form must not slip past the gate and play.
TEST(HapticManagerTest, TheShortFormIsGatedLikeTheLongOne)
{
    ManagersWorld scene;
    scene.Load({.hapticEnabled = false, .withSound = false});

    scene.haptics->Haptic(eHapticType::Failure);

    EXPECT_TRUE(scene.haptics->Player().Records().empty());
}

// The setting is looked up at each call. The request made while vibration was off is dropped, not
// queued, so the single record is the later LightImpact.
TEST(HapticManagerTest, SwitchingVibrationBackOnPlaysAgain)
{
    ManagersWorld scene;
    scene.Load({.withSound = false});
    scene.storage->SetIsVibrationOn(false);
    scene.haptics->Haptic(HapticPattern::Selection);
    scene.storage->SetIsVibrationOn(true);
    scene.haptics->Haptic(HapticPattern::LightImpact);

    ASSERT_EQ(scene.haptics->Player().Records().size(), 1u);
    EXPECT_EQ(scene.haptics->Player().Records().front().pattern, HapticPattern::LightImpact);
}

// A plain vibration is counted apart from the patterns, so it raises the count and leaves the
// records empty.
TEST(HapticManagerTest, ThePlainVibrationIsAskedOfThePlatform)
{
    ManagersWorld scene;
    scene.Load({.withSound = false});

    scene.haptics->DummyFunction();

    EXPECT_EQ(scene.haptics->Player().VibrationCount(), 1);
    EXPECT_TRUE(scene.haptics->Player().Records().empty());
}

} // namespace
