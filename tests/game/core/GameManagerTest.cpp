/*
 * Drives the game manager through launch, play, failure, revive, completion, pause and reset, and
 * checks the state, the order of raised events and the stored counters after each step. A
 * GameScene supplies the woken managers and an event log; since TakeEvents empties that log, a
 * call to it just before the step under test limits the later comparison to that step. Preferences
 * that the wake reads have to be written before Launch. The developer entries also need a
 * development build and the debug mode, which SetDebug switches after the launch. The last test
 * runs two scenes over one store file to show what survives a restart.
 */
#include "GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "game/config/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

using QuorvelSDKSlim::Debugging::eGameLoopDebugType;
using QuorvelSDKSlim::GameManagerV1::eGameState;

namespace
{

// The scene is built anew for each test but not launched, which leaves the test room to seed
// preferences that the wake will read.
class GameManagerTest : public ::testing::Test
{
protected:
    GameScene scene;
};

TEST_F(GameManagerTest, WakeSetsFrameRateIdleStateAndTheLevelThenTheStartAnnouncesTheLoad)
{
    // Seeded before the launch because the wake resumes at the stored level, here 4. The odd time
    // scale below makes its return to 1 visible.
    rk::PlayerPrefs::SetInt("HighScoreLevel", 4);
    scene.world.time().timeScale = 0.25f;
    scene.Launch();
    EXPECT_EQ(rk::Application::targetFrameRate(), 60);
    EXPECT_EQ(scene.game->GameState, eGameState::Idle);
    EXPECT_EQ(rk::Time::timeScale(), 1.f);
    EXPECT_EQ(scene.storage->CurrentLevel(), 4);
    EXPECT_EQ(scene.storage->GameLaunchCount(), 1);
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnLevelLoaded"}));
}

TEST_F(GameManagerTest, StartGamePlaysWithNoContinueUsed)
{
    scene.Launch();
    // A count left over from an earlier attempt; without it the later check for 0 would pass even
    // if StartGame reset nothing.
    scene.game->CurrContinueAmount = 2;
    scene.TakeEvents();
    scene.game->StartGame();
    EXPECT_EQ(scene.game->GameState, eGameState::Playing);
    EXPECT_EQ(scene.game->CurrContinueAmount, 0);
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnLevelStarted"}));
}

TEST(GameManagerGameOverTest, GameOverOffersAReviveOnlyWhileContinuesAreLeftAndNotForced)
{
    struct Case
    {
        const char* name;
        // Empty means that no value is stored and the default limit applies, which differs from a
        // stored 0 that allows no continue.
        std::optional<int> storedMaxContinue;
        int continuesUsed;
        bool forced;
        eGameState expectedState;
        const char* expectedEvent;
        int expectedTotalAttempts;
    };
    // The default limit is 1, so 0 used offers a revive and 1 used ends the game. Forcing ends it
    // even with 0 of 5 used. An attempt is counted only when the game really ends, hence 0 total
    // attempts in the revive case.
    const std::vector<Case> cases{
        {"default allows one continue", std::nullopt, 0, false, eGameState::GamePreOver, "OnLevelFailed", 0},
        {"the one continue is used", std::nullopt, 1, false, eGameState::GameOver, "OnLevelFailedNoContinue",
         1},
        {"no continues remotely", 0, 0, false, eGameState::GameOver, "OnLevelFailedNoContinue", 1},
        {"forced with continues left", 5, 0, true, eGameState::GameOver, "OnLevelFailedNoContinue", 1},
        {"forced with the default", std::nullopt, 0, true, eGameState::GameOver, "OnLevelFailedNoContinue",
         1},
    };
    for (const Case& c : cases)
    {
        // A scene for each case keeps attempts and stored limits from leaking into the next one,
        // so the expected totals can be absolute.
        GameScene scene;
        if (c.storedMaxContinue)
        {
            // A device that launched before: its remote values survive the remote settings' wake.
            rk::PlayerPrefs::SetString("FlushDeviceConfig", "1");
            rk::PlayerPrefs::SetInt("MaxContinueAmount", *c.storedMaxContinue);
        }
        scene.Launch();
        scene.game->StartGame();
        // Has to follow StartGame, which sets the count back to 0.
        scene.game->CurrContinueAmount = c.continuesUsed;
        scene.TakeEvents();
        scene.game->GameOver(c.forced);
        EXPECT_EQ(scene.game->GameState, c.expectedState) << c.name;
        EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{c.expectedEvent})) << c.name;
        EXPECT_EQ(scene.storage->TotalAttempts(), c.expectedTotalAttempts) << c.name;
        EXPECT_EQ(scene.storage->CurrentLevelAttempts(), c.expectedTotalAttempts) << c.name;
    }
}

TEST_F(GameManagerTest, AReviveThenASecondFailureEndsTheAttempt)
{
    scene.Launch();
    scene.game->StartGame();
    scene.game->GameOver(false);
    EXPECT_EQ(scene.game->GameState, eGameState::GamePreOver);
    // Uses up the single default continue: the count goes from 0 to 1, so the next GameOver(false)
    // finds none left and ends in GameOver instead of GamePreOver.
    scene.game->LevelContinue();
    EXPECT_EQ(scene.game->GameState, eGameState::Playing);
    EXPECT_EQ(scene.game->CurrContinueAmount, 1);
    scene.game->GameOver(false);
    EXPECT_EQ(scene.game->GameState, eGameState::GameOver);
    // The log was not emptied after the launch, so the comparison covers the whole run, starting
    // with the load.
    EXPECT_EQ(scene.TakeEvents(),
              (std::vector<std::string>{"OnLevelLoaded", "OnLevelStarted", "OnLevelFailed", "OnLevelContinue",
                                        "OnLevelFailedNoContinue"}));
}

TEST_F(GameManagerTest, CompletionAnnouncesTheLevelJustWonThenAdvancesTheCounter)
{
    scene.Launch();
    // Starts at 0, which is no level in this test, so a handler that never ran cannot be mistaken
    // for one that saw level 1.
    int levelSeenByHandlers = 0;
    // The handler runs inside LevelCompleted and reads the level at that moment. It sees 1 because
    // the event is raised before the counter moves to 2; advancing first would report the wrong
    // level to subscribers.
    QuorvelSDKSlim::GameManagerV1::GameManagerBase::OnLevelCompleted.Subscribe(
        &levelSeenByHandlers, [&] { levelSeenByHandlers = scene.storage->CurrentLevel(); });
    scene.game->StartGame();
    scene.game->LevelCompleted();
    EXPECT_EQ(scene.game->GameState, eGameState::Finished);
    EXPECT_EQ(levelSeenByHandlers, 1);
    EXPECT_EQ(scene.storage->CurrentLevel(), 2);
    EXPECT_EQ(scene.storage->HighScoreLevel(), 2);
    EXPECT_EQ(scene.storage->TotalGameWins(), 1);
}

TEST_F(GameManagerTest, ResetGameRestoresTheAttemptAndSparesOnlyTheExcludedTweens)
{
    scene.Launch();
    std::map<int, int> completions;
    std::map<int, rk::TweenHandle> tweens;
    float value = 0.f;
    // Ids -100, -90 and 1 are the ones a reset spares; -80 and 7 stand for the rest. Each tween
    // lasts 10 seconds and only 0.02 are played, so an inactive handle later means that the reset
    // killed it, not that it ran out.
    for (int id : {-100, -90, -80, 1, 7})
        tweens[id] = rk::Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 10.f)
                         .SetId(id)
                         .OnComplete([&completions, id] { ++completions[id]; });
    // Carries no id, to show that the reset also kills tweens nobody tagged.
    rk::TweenHandle untagged =
        rk::Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 10.f);
    scene.world.RunFrame(0.02f);

    scene.game->StartGame();
    // Completion, a used continue and a slowed clock move the state, the count and the time scale
    // away from their resting values, so each restoration below is a real change.
    scene.game->LevelCompleted();
    scene.game->CurrContinueAmount = 1;
    rk::Time::SetTimeScale(0.2f);
    scene.TakeEvents();
    scene.game->ResetGame();

    EXPECT_EQ(scene.game->GameState, eGameState::Idle);
    EXPECT_EQ(scene.game->CurrContinueAmount, 0);
    EXPECT_EQ(rk::Time::timeScale(), 1.f);
    // The reset announces itself before the load, so subscribers can clean up before they set up
    // the level again.
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnGameReset", "OnLevelLoaded"}));
    for (int spared : {-100, -90, 1})
        EXPECT_TRUE(tweens[spared].IsActive()) << spared;
    for (int killed : {-80, 7})
        EXPECT_FALSE(tweens[killed].IsActive()) << killed;
    EXPECT_FALSE(untagged.IsActive());
    EXPECT_TRUE(completions.empty()) << "killed tweens are not completed";
}

TEST_F(GameManagerTest, ResetLevelAnnouncesALevelResetInstead)
{
    scene.Launch();
    scene.game->StartGame();
    scene.TakeEvents();
    scene.game->ResetLevel();
    EXPECT_EQ(scene.game->GameState, eGameState::Idle);
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnLevelReset", "OnLevelLoaded"}));
}

TEST_F(GameManagerTest, PauseAndUnpauseChangeOnlyTheirOwnStatesButAlwaysAnnounce)
{
    scene.Launch();
    scene.TakeEvents();
    // Pausing from Idle raises OnGamePause yet leaves the state alone, so a subscriber cannot take
    // the event as proof that the game is paused.
    scene.game->PauseGame();
    EXPECT_EQ(scene.game->GameState, eGameState::Idle);
    scene.game->StartGame();
    scene.game->PauseGame();
    EXPECT_EQ(scene.game->GameState, eGameState::Paused);
    scene.game->UnPauseGame();
    EXPECT_EQ(scene.game->GameState, eGameState::Playing);
    // The second unpause finds the game already playing: the state stays, but OnGameUnPause is
    // raised again, which is why it appears twice in the list below.
    scene.game->UnPauseGame();
    EXPECT_EQ(scene.game->GameState, eGameState::Playing);
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnGamePause", "OnLevelStarted", "OnGamePause",
                                                            "OnGameUnPause", "OnGameUnPause"}));
}

TEST_F(GameManagerTest, RaisingOnlyAnnouncesWithoutChangingTheState)
{
    scene.Launch();
    scene.TakeEvents();
    // The Raise methods skip the bookkeeping of their namesakes: LevelCompleted would have moved
    // the level from 1 to 2 and the state to Finished.
    scene.game->RaiseOnLevelCompleted();
    scene.game->RaiseOnLevelContinue();
    EXPECT_EQ(scene.game->GameState, eGameState::Idle);
    EXPECT_EQ(scene.storage->CurrentLevel(), 1);
    EXPECT_EQ(scene.TakeEvents(), (std::vector<std::string>{"OnLevelCompleted", "OnLevelContinue"}));
}

// Turns the developer features on or off for one scene.
void SetDebug(GameScene& scene, bool developmentBuild, bool debugMode)
{
    scene.world.application().isDevelopmentBuild = developmentBuild;
    // Writes to the shared instance that the game code reads, not to a copy, so the switch takes
    // effect at once.
    GameConfig::Instance()->Debug.m_DebugMode = debugMode;
}

TEST(GameManagerDebugTest, SimulateGameLoopDoesNothingWithoutADevelopmentBuildOrDebugMode)
{
    // Each pair grants exactly one of the two conditions, which proves that neither is enough
    // alone.
    for (const auto& [development, debug] : {std::pair{false, true}, std::pair{true, false}})
    {
        GameScene scene;
        scene.Launch();
        SetDebug(scene, development, debug);
        scene.game->StartGame();
        scene.TakeEvents();
        // The entries are reached by casting 0 to 6, so one added with a higher value would not be
        // covered until this bound is raised.
        for (int type = 0; type <= 6; ++type)
            scene.game->SimulateGameLoop(static_cast<eGameLoopDebugType>(type));
        scene.managers->SimulateLevelCompleted();
        EXPECT_EQ(scene.game->GameState, eGameState::Playing);
        EXPECT_EQ(scene.storage->CurrentLevel(), 1);
        EXPECT_TRUE(scene.TakeEvents().empty());
    }
}

TEST_F(GameManagerTest, SimulateGameLoopDispatchesEachDeveloperEntry)
{
    scene.Launch();
    SetDebug(scene, true, true);
    struct Case
    {
        eGameLoopDebugType type;
        eGameState expectedState;
        std::vector<std::string> expectedEvents;
    };
    const std::vector<Case> cases{
        {eGameLoopDebugType::Complete, eGameState::Finished, {"OnLevelCompleted"}},
        {eGameLoopDebugType::FailedWithRevive, eGameState::GamePreOver, {"OnLevelFailed"}},
        {eGameLoopDebugType::Failed, eGameState::GameOver, {"OnLevelFailedNoContinue"}},
        {eGameLoopDebugType::ResetLevel, eGameState::Idle, {"OnLevelReset", "OnLevelLoaded"}},
        {eGameLoopDebugType::ResetGame, eGameState::Idle, {"OnGameReset", "OnLevelLoaded"}},
    };
    for (const Case& c : cases)
    {
        // The scene is shared by the cases, so each one starts a new attempt first. That returns
        // the state to Playing and the used continues to 0, without which FailedWithRevive could
        // find no continue left.
        scene.game->StartGame();
        scene.TakeEvents();
        scene.game->SimulateGameLoop(c.type);
        EXPECT_EQ(scene.game->GameState, c.expectedState) << static_cast<int>(c.type);
        EXPECT_EQ(scene.TakeEvents(), c.expectedEvents) << static_cast<int>(c.type);
    }
}

TEST_F(GameManagerTest, TheReviveEntryAllowsOneContinueWhenNoneIsAllowed)
{
    // A device that launched before: its remote values survive the remote settings' wake.
    rk::PlayerPrefs::SetString("FlushDeviceConfig", "1");
    rk::PlayerPrefs::SetInt("MaxContinueAmount", 0);
    scene.Launch();
    SetDebug(scene, true, true);
    scene.game->StartGame();
    scene.game->CurrContinueAmount = 3;
    // With a limit of 0 a plain failure could not offer a revive. This entry raises the limit to
    // 1, stores it and clears the 3 used continues, so 0 of 1 are used and the state becomes
    // GamePreOver.
    scene.game->SimulateGameLoop(eGameLoopDebugType::FailedWithRevive);
    EXPECT_EQ(scene.game->MaxContinueAmount(), 1);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("MaxContinueAmount", -1), 1);
    EXPECT_EQ(scene.game->CurrContinueAmount, 0);
    EXPECT_EQ(scene.game->GameState, eGameState::GamePreOver);
}

TEST_F(GameManagerTest, LevelStepsStopAtTheStartLevelAndResetTheGame)
{
    rk::PlayerPrefs::SetInt("HighScoreLevel", 2);
    scene.Launch();
    SetDebug(scene, true, true);
    scene.TakeEvents();
    std::vector<int> levels;
    // From the stored level 2 the steps give 1, then 1 again because the start level is the floor,
    // then 2 and 3. The blocked step still resets the game, so four steps raise two events each, 8
    // in total.
    for (eGameLoopDebugType step : {eGameLoopDebugType::PrevLevel, eGameLoopDebugType::PrevLevel,
                                    eGameLoopDebugType::NextLevel, eGameLoopDebugType::NextLevel})
    {
        scene.game->SimulateGameLoop(step);
        levels.push_back(scene.storage->CurrentLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(scene.TakeEvents().size(), 8u) << "each step resets the game and announces the load";
}

TEST_F(GameManagerTest, SwitchingTheLowFrameRateEmulationOffRestoresTheDefaultRate)
{
    scene.Launch();
    SetDebug(scene, true, true);
    DebugVariablesEditor& debug = GameConfig::Instance()->Debug;
    // Set by hand to a value other than 60, so it shows that switching the emulation on leaves the
    // rate alone and switching it off brings back the 60 set at wake.
    rk::Application::SetTargetFrameRate(20);
    debug.m_EmulateLowFPS = true;
    debug.OnEmulateLowFPSChange();
    EXPECT_EQ(rk::Application::targetFrameRate(), 20) << "the emulation is in force";
    debug.m_EmulateLowFPS = false;
    debug.OnEmulateLowFPSChange();
    EXPECT_EQ(rk::Application::targetFrameRate(), 60);
}

// A store file in a fresh temporary folder, removed afterwards.
class StoreFile
{
public:
    // The process id keeps test runs in parallel processes apart, and clearing first removes
    // leftovers of an earlier process with the same id. The folder is named but not created here.
    // Two objects in one process would share the path, so only one may be in use at a time.
    StoreFile()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("relaykick-launch-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_Folder);
    }
    ~StoreFile() { std::filesystem::remove_all(m_Folder); }
    std::filesystem::path path() const { return m_Folder / "prefs.sqlite"; }

private:
    std::filesystem::path m_Folder;
};

TEST(GameManagerLaunchTest, ANewLaunchResumesAtTheHighestLevelReached)
{
    // Declared before both scenes so that it is destroyed after them; its destructor deletes the
    // folder that holds their store.
    StoreFile file;
    {
        GameScene first;
        // The file store has to be in place before Launch, since the wake already counts the
        // launch and reads the level from it.
        rk::PlayerPrefs::Install(first.world, std::make_unique<rk::SqliteKeyValueStore>(file.path()));
        first.Launch();
        SetDebug(first, true, true);
        // Three wins take the level from 1 to 4. The step back then lowers the current level to 3
        // but not the high score level, and it is this 4 that the second launch resumes at.
        for (int level = 1; level <= 3; ++level)
        {
            first.game->StartGame();
            first.game->LevelCompleted();
            first.game->ResetGame();
        }
        first.game->SimulateGameLoop(eGameLoopDebugType::PrevLevel);
        EXPECT_EQ(first.storage->CurrentLevel(), 3);
        EXPECT_EQ(first.storage->HighScoreLevel(), 4);
    }
    GameScene second;
    rk::PlayerPrefs::Install(second.world, std::make_unique<rk::SqliteKeyValueStore>(file.path()));
    second.Launch();
    EXPECT_EQ(second.storage->CurrentLevel(), 4);
    EXPECT_EQ(second.storage->GameLaunchCount(), 2);
}

} // namespace
