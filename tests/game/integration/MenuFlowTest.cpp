// The whole loop as a player meets it, through the menus and the scripted pointer alone: tap to start,
// win, decline the video, watch the coins land, and come back to the next level; lose and restart.

#include "GameSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/ScreenControls.h"
#include "game/config/GameConfig.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/RewardedVideos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

// The text shown by the first text under the named control, or "" when it is not on screen.
std::string ShownText(const char* i_Control)
{
    const rk::GameObject* control = ScreenControls::Visible(i_Control);
    const rk::Text* text = control ? control->GetComponentInChildren<rk::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

class MenuFlowTest : public GameSceneFixture
{
protected:
    // Lets the bot play, menus included, until the level-completed screen opens.
    bool PlayUntilWon(float i_Seconds)
    {
        AutoplayBot bot(*pointer, 1);
        return RunUntil(
            [&]
            {
                if (ScreenControls::IsOpen("Claim RV Button"))
                    return true;
                bot.Tick();
                return false;
            },
            i_Seconds);
    }
};

TEST_F(MenuFlowTest, WinPaysTheLevelOnceThroughNoThanksAndWelcomesTheNextLevel)
{
    LoadAtLevel(1);
    ASSERT_EQ(ShownText("Level ID"), "Level 1");
    ASSERT_TRUE(PlayUntilWon(60.f));
    const float activation = GameConfig::Instance()->Levels.LevelCompleteDelay;
    const float noThanksDelay = GameConfig::Instance()->Menus.TimeToShowNoThanks;
    const int reward = GameConfig::Instance()->Levels.MoneyToReceive;

    // "No Thanks" waits for the screen's activation and then its own delay.
    Wait(activation + noThanksDelay - 0.2f);
    EXPECT_EQ(ScreenControls::Visible("No Thanks Button"), nullptr);
    EXPECT_EQ(ScreenControls::IsTappable("Claim RV Button"), RewardedVideos::IsRewardVideoLoaded())
        << "the claim is offered exactly when the ads manager has a video loaded";
    ASSERT_TRUE(Tap("No Thanks Button", 1.f));
    // A second tap while the coins fly pays nothing more.
    Tap("No Thanks Button", 0.1f);

    ASSERT_TRUE(RunUntil([] { return ScreenControls::IsOpen("Tap To Start"); }, 6.f));
    EXPECT_EQ(Storage()->CoinsAmount(), reward);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("CoinsAmount"), reward);
    EXPECT_EQ(ShownText("Top Coins"), std::to_string(reward));
    EXPECT_EQ(ShownText("Level ID"), "Level 2");
    Wait(1.f);
    EXPECT_EQ(Storage()->CoinsAmount(), reward) << "coins arriving late must credit nothing";
}

TEST_F(MenuFlowTest, LossOffersARestartThatRebuildsTheSameLevel)
{
    LoadAtLevel(2);
    StartLevel();
    const rk::Ref<Level> played = Levels()->CurrentLevel;
    // Far off to the side, the kick leaves the street and the level is lost.
    KickTurnedBy(35.f);
    ASSERT_TRUE(RunUntil([] { return ScreenControls::IsOpen("Tap To Restart"); }, 10.f));
    EXPECT_FALSE(ScreenControls::IsOpen("Tap To Start"));
    ASSERT_TRUE(Tap("Tap To Restart"));
    ASSERT_TRUE(RunUntil([] { return ScreenControls::Visible("Tap To Start") != nullptr; }, 2.f));
    EXPECT_FALSE(ScreenControls::IsOpen("Tap To Restart"));
    EXPECT_EQ(Storage()->CurrentLevel(), 2);
    EXPECT_EQ(ShownText("Level ID"), "Level 2");
    ASSERT_TRUE(Levels()->CurrentLevel);
    EXPECT_FALSE(played) << "the lost level is torn down and built anew";
}

} // namespace

namespace
{

// Music switched off in the settings screen stays off in the next run on the same save file.
class SettingsRestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Save = std::filesystem::temp_directory_path() /
                 ("relaykick-settings-" + std::to_string(::getpid()) + ".sqlite");
        RemoveSave();
    }
    void TearDown() override { RemoveSave(); }

    // A run of the game on the save file.
    std::unique_ptr<GameSession> Launch() const
    {
        GameSessionSetup setup;
        setup.store = std::make_unique<rk::SqliteKeyValueStore>(m_Save);
        auto session = std::make_unique<GameSession>(std::move(setup));
        session->Load();
        return session;
    }

    static bool MusicIsSilent()
    {
        QuorvelSDKSlim::SoundManagerV1::SoundManagerBase* sound = QuorvelSDKSlim::SoundManager::Instance();
        return sound->IsMusicMuted() && sound->MusicSource && sound->MusicSource->mute();
    }

private:
    void RemoveSave() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_Save.string() + suffix);
    }

    std::filesystem::path m_Save;
};

TEST_F(SettingsRestartTest, MusicSwitchedOffInSettingsStaysOffAfterARestart)
{
    {
        const std::unique_ptr<GameSession> run = Launch();
        ASSERT_FALSE(MusicIsSilent());
        ASSERT_TRUE(run->Tap("SettingsButton"));
        ASSERT_TRUE(run->Tap("Music Toggle"));
        EXPECT_TRUE(MusicIsSilent()) << "the music follows the switch at once";
        ASSERT_TRUE(run->Tap("CloseButton"));
        EXPECT_FALSE(ScreenControls::IsOpen("CloseButton"));
        EXPECT_TRUE(MusicIsSilent());
    }
    const std::unique_ptr<GameSession> restarted = Launch();
    EXPECT_TRUE(MusicIsSilent());
    // Opening the settings again shows the switch off and keeps the music off.
    ASSERT_TRUE(restarted->Tap("SettingsButton"));
    EXPECT_TRUE(MusicIsSilent());
}

} // namespace
