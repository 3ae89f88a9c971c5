// The five screens driven as a player meets them: through taps on their named controls, with the
// rewarded videos' outcomes decided by the test.

#include "ScreensWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/autoplay/ScreenControls.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/ui/MenuManager.h"

#include <gtest/gtest.h>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

// Fixture for taps on the real screens with fixed money and delays, so the waits and sums in the
// tests can be worked out by hand. `Opened` asks the menu manager about a screen by its name,
// while `IsOpen` asks about a single control.
class ScreenFlowTest : public ScreensWorld
{
protected:
    void SetUp() override
    {
        LoadPastTheSplash();
        // These four values are the base of the numbers below: 50 coins per level, content 0.6 s
        // after the opening, "No Thanks" 2 s after that, and a revive countdown of 10 s, which
        // drains a tenth of the ring each second.
        Config()->Levels.MoneyToReceive = 50;
        Config()->Levels.LevelCompleteDelay = 0.6f;
        Config()->Menus.TimeToShowNoThanks = 2.f;
        Config()->Menus.TimeToAllowRevive = 10.f;
    }

    // Starts the level from the welcome screen.
    void StartLevel() { ASSERT_TRUE(Tap("Tap To Start")); }
    // Wins the level with `i_Multiplier` and waits for the completion screen's content.
    void Win(int i_Multiplier)
    {
        StartLevel();
        // Set between the start and the completion, so the multiplier is in place when the
        // completion screen opens.
        LevelManager::Instance()->ComboMultiplier = i_Multiplier;
        Game()->LevelCompleted();
        // The content is due after 0.6 s, well inside the 2 s limit. "No Thanks" is usually still
        // hidden on return, so callers reach it through `Tap`, which waits.
        ASSERT_TRUE(RunUntil([] { return ScreenControls::Visible("Claim RV Button") != nullptr; }, 2.f));
    }
    // Runs until the balance reaches `i_Coins` (or a while passed); the balance then.
    int CoinsAfterLanding(int i_Coins)
    {
        // The result is ignored on purpose: after a time-out the caller's comparison fails and
        // shows the balance that was reached.
        RunUntil([&] { return Storage()->CoinsAmount() >= i_Coins; }, 6.f);
        // The extra second lets a surplus payment land too. With 50 expected, a second 50 arriving
        // late makes the result 100 and fails the caller's equality.
        Wait(1.f);
        return Storage()->CoinsAmount();
    }
    std::string ClaimText() const
    {
        return Find("Claim RV Button")->GetComponentInChildren<rk::Text>(true)->GetText();
    }
    // Share of the revive countdown that is left: 1 when full, 0.7 after 3 of its 10 seconds.
    float RingFill() const { return Find("RV Circle")->GetComponent<rk::UiImage>()->FillAmount(); }
    // Reads the image's own active flag, so the answer doesn't depend on whether its parents are
    // shown. `i_Which` is "On" or "Off", a child of the button's "Icon".
    bool VibrationImage(const char* i_Which) const
    {
        const rk::Transform* icon = Find("VibrationButton")->transform()->Find("Icon");
        return icon->Find(i_Which)->gameObject()->activeSelf();
    }
    bool Opened(const char* i_Screen) const { return Menus()->IsScreenOpened(i_Screen); }
};

TEST_F(ScreenFlowTest, TapToStartStartsTheLevelAndClosesTheWelcomeScreen)
{
    ASSERT_TRUE(IsOpen("Tap To Start"));
    StartLevel();
    EXPECT_EQ(Game()->GameState, eGameState::Playing);
    EXPECT_FALSE(IsOpen("Tap To Start"));
}

TEST_F(ScreenFlowTest, VibrationButtonStoresTheInverseAndShowsIt)
{
    const bool before = Storage()->IsVibrationOn();
    // Two taps cover both directions whatever the stored setting was at the start: the first
    // inverts it, the second brings it back.
    for (bool expected : {!before, before})
    {
        ASSERT_TRUE(Tap("VibrationButton"));
        EXPECT_EQ(Storage()->IsVibrationOn(), expected);
        // The default of -1 is neither 0 nor 1, so a key that was never written fails the check
        // instead of passing as "off".
        EXPECT_EQ(rk::PlayerPrefs::GetInt("IsVibrationOn", -1), expected ? 1 : 0);
        EXPECT_EQ(VibrationImage("On"), expected);
        EXPECT_EQ(VibrationImage("Off"), !expected);
    }
}

TEST_F(ScreenFlowTest, SettingsSwitchesWriteTheSoundAndVibrationSettingsAtOnce)
{
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_TRUE(Opened("Screen_Settings"));
    EXPECT_TRUE(IsOpen("Tap To Start")); // the settings lie over the welcome screen
    ASSERT_FALSE(Storage()->IsMusicMuted());
    ASSERT_TRUE(Tap("Music Toggle"));
    EXPECT_TRUE(Storage()->IsMusicMuted());
    EXPECT_EQ(rk::PlayerPrefs::GetInt("IsMusicMuted", -1), 1);
    // Checked straight after the tap, with the settings still open: the audio source itself must
    // be muted, not just the stored flag.
    EXPECT_TRUE(QuorvelSDKSlim::SoundManager::Instance()->MusicSource->mute());
    ASSERT_TRUE(Tap("SFX Toggle"));
    EXPECT_TRUE(Storage()->IsSFXMuted());
    EXPECT_TRUE(QuorvelSDKSlim::SoundManager::Instance()->SFXGameAudioSource->mute());
    // The starting value is read rather than assumed, so the check is only that the tap inverts
    // it.
    const bool vibration = Storage()->IsVibrationOn();
    ASSERT_TRUE(Tap("Vibration Toggle"));
    EXPECT_EQ(Storage()->IsVibrationOn(), !vibration);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(IsOpen("CloseButton"));
    EXPECT_FALSE(Opened("Screen_Settings"));
    EXPECT_TRUE(IsOpen("Tap To Start"));
}

// The settings switch keeps the state it last showed. If it showed on and the welcome button then
// stored off, opening the settings again stores on.
TEST_F(ScreenFlowTest, ReopeningSettingsWritesTheSwitchesShownStateBackOverAWelcomeScreenChange)
{
    ASSERT_TRUE(Tap("SettingsButton"));
    const bool shown = Storage()->IsVibrationOn();
    ASSERT_TRUE(Tap("CloseButton"));
    ASSERT_TRUE(Tap("VibrationButton"));
    ASSERT_EQ(Storage()->IsVibrationOn(), !shown);
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Storage()->IsVibrationOn(), shown);
}

// One choice on the completion screen and what it must show and pay.
struct PayCase
{
    int multiplier;
    bool watchVideo;
    const char* claimText;
    // Coins added to the balance: 50 times the multiplier for a watched video, so 4 gives 200, and
    // a plain 50 when declined.
    int paid;
};

class PaymentTest : public ScreenFlowTest, public ::testing::WithParamInterface<PayCase>
{
};

TEST_P(PaymentTest, PaysTheLevelOnceTimesTheComboOnlyForAWatchedVideo)
{
    const PayCase& c = GetParam();
    // Payments are measured against this balance, so the test doesn't depend on the save starting
    // empty.
    const int before = Storage()->CoinsAmount();
    Win(c.multiplier);
    EXPECT_EQ(ClaimText(), c.claimText);
    if (c.watchVideo)
    {
        ASSERT_TRUE(Tap("Claim RV Button"));
        EXPECT_EQ(videos.placements, std::vector<std::string>{"LevelCompleted_ClaimRV"});
        TapNow("Claim RV Button"); // a second tap while the video runs asks for nothing
        // Runs the success callback that the game handed over with its request; until then the
        // fake provider just holds it.
        videos.Succeed();
    }
    else
    {
        // `Tap` waits out the decline delay; the immediate second tap must not pay the level
        // again.
        ASSERT_TRUE(Tap("No Thanks Button"));
        TapNow("No Thanks Button");
        // Once a choice is made the video is no longer offered.
        TapNow("Claim RV Button");
    }
    EXPECT_EQ(CoinsAfterLanding(before + c.paid), before + c.paid);
    // Zero requests in the declined case shows that the late tap on the claim was ignored.
    EXPECT_EQ(videos.placements.size(), c.watchVideo ? 1u : 0u);
    // The coins landed: 0.5 s later the game resets to the welcome screen.
    EXPECT_TRUE(RunUntil([] { return IsOpen("Tap To Start"); }, 1.f));
    EXPECT_FALSE(IsOpen("Claim RV Button"));
    EXPECT_EQ(Storage()->CoinsAmount(), before + c.paid);
}

INSTANTIATE_TEST_SUITE_P(Choices, PaymentTest,
                         ::testing::Values(PayCase{1, true, "CLAIM", 50}, PayCase{1, false, "CLAIM", 50},
                                           PayCase{4, true, "CLAIM X4", 200},
                                           PayCase{4, false, "CLAIM X4", 50}));

TEST_F(ScreenFlowTest, WithoutAVideoTheClaimIsGreyedAndIgnoredAndNoThanksStillPays)
{
    // Set before the win, so the completion screen opens with no video on offer.
    videos.loaded = false;
    const int before = Storage()->CoinsAmount();
    Win(3);
    EXPECT_FALSE(ScreenControls::IsTappable("Claim RV Button"));
    // `Tap` would wait for a tappable control and return false here; `TapNow` presses the greyed
    // button regardless.
    TapNow("Claim RV Button");
    EXPECT_TRUE(videos.placements.empty());
    ASSERT_TRUE(Tap("No Thanks Button"));
    // The combo of 3 must not count without a video: 50 is paid, not 150.
    EXPECT_EQ(CoinsAfterLanding(before + 50), before + 50);
}

TEST_F(ScreenFlowTest, VideoClosedEarlyPaysNothingAndFreesBothButtons)
{
    const int before = Storage()->CoinsAmount();
    Win(2);
    ASSERT_TRUE(Tap("Claim RV Button"));
    videos.Fail();
    // Time for a wrong payment to land before the balance is compared.
    Wait(1.f);
    EXPECT_EQ(Storage()->CoinsAmount(), before);
    // This tap succeeds only if the failed video made the button tappable again. It pays the plain
    // 50, not the combo's 100.
    ASSERT_TRUE(Tap("No Thanks Button"));
    EXPECT_EQ(CoinsAfterLanding(before + 50), before + 50);
}

TEST_F(ScreenFlowTest, NoThanksStaysHiddenForItsDelayAfterTheContentAppears)
{
    StartLevel();
    Game()->LevelCompleted();
    // Content appears LevelCompleteDelay (0.6 s) after the opening; "No Thanks" 2 s after that.
    Wait(0.5f);
    // 0.5 s after the opening, 0.1 s before the content is due. The next wait reaches 2.5 s, with
    // the content up and "No Thanks" still hidden; the last reaches 2.75 s, past its due time of
    // 2.6 s.
    EXPECT_FALSE(IsOpen("Claim RV Button") && ScreenControls::Visible("Claim RV Button"));
    Wait(2.f);
    EXPECT_TRUE(ScreenControls::Visible("Claim RV Button"));
    EXPECT_FALSE(IsOpen("No Thanks Button"));
    Wait(0.25f);
    EXPECT_TRUE(IsOpen("No Thanks Button"));
}

// The decline must never be tappable early: not in the opening delay, not in its own delay after it.
TEST_F(ScreenFlowTest, NoThanksIsHiddenFromTheOpeningUntilItsDelayAfterTheContentAppears)
{
    StartLevel();
    Game()->LevelCompleted();
    ASSERT_TRUE(Opened("Screen_LevelCompleted"));
    // 0.6 s of opening delay plus 2 s of decline delay, less a frame of slack.
    const float hiddenFor = 2.6f - 1.f / 30.f;
    // Checks before every frame rather than at a few moments, so a button that flashes up briefly
    // is caught too. At 60 frames a second this is about 154 frames.
    for (float elapsed = 0.f; elapsed < hiddenFor; elapsed += 1.f / 60.f)
    {
        ASSERT_FALSE(IsOpen("No Thanks Button")) << "shown " << elapsed << " s after the opening";
        Frame();
    }
    // The loop ends near 2.57 s, so the button has until about 2.77 s to become tappable, around
    // its due time of 2.6 s.
    EXPECT_TRUE(RunUntil([] { return ScreenControls::IsTappable("No Thanks Button"); }, 0.2f));
}

// The backdrop fades in to its scene colour with the content, on every opening.
TEST_F(ScreenFlowTest, TheLevelCompletedBackdropDimsTheGameOnEveryOpening)
{
    // Looked up once while the screen is still closed and used for both openings, so it relies on
    // the screen object surviving the reset.
    const rk::Transform* backdrop = Find("Screen_LevelCompleted")->transform()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // The second pass shows that the fade starts properly again after the first one has been
    // played and the screen closed.
    for (int opening = 0; opening < 2; ++opening)
    {
        StartLevel();
        Game()->LevelCompleted();
        ASSERT_TRUE(Tap("No Thanks Button", 4.f)) << "opening " << opening;
        EXPECT_TRUE(backdrop->gameObject()->activeInHierarchy()) << "opening " << opening;
        EXPECT_NEAR(backdrop->gameObject()->GetComponent<rk::UiImage>()->DrawColor().a, 0.55f, 0.01f)
            << "opening " << opening;
        // The next pass starts with a tap on "Tap To Start", so the welcome screen must be back
        // first.
        ASSERT_TRUE(RunUntil([] { return IsOpen("Tap To Start"); }, 8.f)) << "opening " << opening;
    }
}

TEST_F(ScreenFlowTest, RevivePausesTheRingForTheVideoAndResumesItWhereItStoppedWhenTheVideoFails)
{
    StartLevel();
    Game()->GameOver(false);
    ASSERT_EQ(Game()->GameState, eGameState::GamePreOver);
    ASSERT_TRUE(Opened("Screen_LevelFailedwithRevive"));
    Wait(3.f);
    const float atRequest = RingFill();
    // 3 of 10 seconds have gone, so 1 - 0.3 = 0.7. The tolerance of 0.03 stands for 0.3 s of frame
    // and opening slack.
    EXPECT_NEAR(atRequest, 0.7f, 0.03f);
    ASSERT_TRUE(Tap("Revive Button"));
    EXPECT_EQ(videos.placements, std::vector<std::string>{"LevelFailedRevive_ReviveRV"});
    Wait(5.f);
    // A running countdown would have lost half the ring in these 5 s. The tolerance of 0.01 covers
    // the frames spent on the tap.
    EXPECT_NEAR(RingFill(), atRequest, 0.01f);
    videos.Fail();
    Wait(2.f);
    // 2 s more take 0.2, from 0.7 to about 0.5. That leaves about 5 s, inside the 5.5 s allowed
    // below.
    EXPECT_NEAR(RingFill(), atRequest - 0.2f, 0.03f);
    EXPECT_TRUE(IsOpen("Revive Button"));
    // The rest of the countdown ends the attempt: the level-failed screen replaces this one.
    EXPECT_TRUE(RunUntil([this] { return Opened("Screen_LevelFailed"); }, 5.5f));
    EXPECT_FALSE(IsOpen("Revive Button"));
    EXPECT_EQ(Game()->GameState, eGameState::GameOver);
}

TEST_F(ScreenFlowTest, WatchedReviveVideoContinuesTheLevel)
{
    StartLevel();
    Game()->GameOver(false);
    ASSERT_TRUE(Tap("Revive Button"));
    videos.Succeed();
    Frame();
    EXPECT_EQ(Game()->GameState, eGameState::Playing);
    // The revive is counted as a used continue.
    EXPECT_EQ(Game()->CurrContinueAmount, 1);
    EXPECT_FALSE(IsOpen("Revive Button"));
    // The countdown was killed: it never ends the attempt later.
    Wait(11.f);
    // 11 s outlast the full 10 s countdown, so one left running would have failed the level by
    // now.
    EXPECT_FALSE(Opened("Screen_LevelFailed"));
}

TEST_F(ScreenFlowTest, DecliningTheReviveFailsTheLevelAndRestartRebuildsTheSameLevel)
{
    const int level = Storage()->CurrentLevel();
    StartLevel();
    Game()->GameOver(false);
    ASSERT_TRUE(Tap("No Thanks Button", 3.f));
    EXPECT_TRUE(Opened("Screen_LevelFailed"));
    EXPECT_FALSE(IsOpen("Revive Button"));
    ASSERT_TRUE(Tap("Tap To Restart"));
    EXPECT_FALSE(IsOpen("Tap To Restart"));
    EXPECT_TRUE(IsOpen("Tap To Start"));
    EXPECT_EQ(Game()->GameState, eGameState::Idle);
    EXPECT_EQ(Storage()->CurrentLevel(), level);
    // The welcome screen is showing, yet it isn't held in this list, so empty means that no other
    // screen was left open.
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
}

} // namespace
