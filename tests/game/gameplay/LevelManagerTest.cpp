/*
 * Drives LevelManager through its public calls and through the game manager's events, and checks
 * the level it builds, the passing line it keeps and the signals it raises. The constructor
 * prepares two templates and a start player but no level manager, because waking one builds the
 * level immediately and many tests must first change the templates, the stored counter or the
 * scene props. Time passes only through Frames and Seconds, so delays are checked by stepping to
 * just before and just after them. The events are static, so a test counts raises with an
 * EventCounter that lives no longer than the test.
 */
#include "GameplayFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/IEnemyFloor.h"
#include "game/gameplay/Level.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/Managers.h"

#include <set>

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

// Floors are created from a template inside the level build, so they report to this shared log
// instead of to a test that holds no pointer to them.
std::vector<std::string> g_FloorCalls;

// A floor segment that records when the level asks it to place its enemies.
class RecordingFloor : public rk::Component, public IEnemyFloor
{
public:
    // Written into the record.
    std::string label;
    // Records the call.
    void ActivateEnemies() override { g_FloorCalls.push_back(label); }
    // The serialised fields.
    static void DescribeFields(rk::Fields<RecordingFloor>& f) { f("label", &RecordingFloor::label); }
};

// The line is the start player at z 0 followed by teammates at 60 and 120. With fresh storage the
// tests expect Level1 to be built first, the second of the two templates.
class LevelManagerTest : public GameplayFixture
{
protected:
    LevelManagerTest()
    {
        // The log lasts for the whole process, so entries from an earlier test must go.
        g_FloorCalls.clear();
        // Templates name components by text, so "RecordingFloor" has to be known before a document
        // using it is turned into objects.
        rk::TypeRegistry::Instance().RegisterComponent<RecordingFloor>("RecordingFloor");
        UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}, {0, 0, 120}})),
                      Template(LevelDocument("Level1", {{0, 0, 60}, {0, 0, 120}}))});
        startPlayer = MakeStartPlayer({0, 0, 0});
    }

    // Index 0 is the start player and the level's own teammates begin at 1. The level manager must
    // exist already; at() throws for an index past the end of the line.
    PlayerController* Teammate(std::size_t index) const { return levelManager->Players.at(index).Get(); }

    PlayerController* startPlayer = nullptr;
    LevelManager* levelManager = nullptr;
};

TEST_F(LevelManagerTest, PassingLineIsStartPlayerThenTheLevelsTeammates)
{
    levelManager = MakeLevelManager(startPlayer);

    // The size is asserted first because the checks below index the line.
    ASSERT_EQ(levelManager->Players.size(), 3u);
    EXPECT_EQ(Teammate(0), startPlayer);
    EXPECT_EQ(Teammate(1), levelManager->CurrentLevel->Players[0].Get());
    EXPECT_EQ(Teammate(2), levelManager->CurrentLevel->Players[1].Get());
    EXPECT_EQ(levelManager->ActivePlayer(), startPlayer);
    EXPECT_EQ(levelManager->NextPlayer(), Teammate(1));
    // The receiver flag belongs to the direct receiver alone, not to everyone ahead of the
    // carrier.
    EXPECT_TRUE(Teammate(1)->IsNextPlayer);
    EXPECT_FALSE(Teammate(2)->IsNextPlayer);
}

// The line is start, a, b. A catch by a makes b the receiver; a catch by b finds nobody further
// on, so b stays his own receiver and OnLastPlayer is raised.
TEST_F(LevelManagerTest, CatchesWalkTheLineAndTheLastCatchRaisesLastPlayerOnce)
{
    levelManager = MakeLevelManager(startPlayer);
    EventCounter lastPlayer(LevelManager::OnLastPlayer);
    EventCounter receiverChange(LevelManager::OnNextPlayerChange);
    PlayerController* a = Teammate(1);
    PlayerController* b = Teammate(2);

    levelManager->SwitchPlayer(a, true);
    EXPECT_EQ(levelManager->ActivePlayer(), a);
    EXPECT_EQ(levelManager->NextPlayer(), b);
    EXPECT_TRUE(b->IsNextPlayer);
    EXPECT_EQ(lastPlayer.count, 0);

    levelManager->SwitchPlayer(b, true);
    EXPECT_EQ(levelManager->ActivePlayer(), b);
    EXPECT_EQ(levelManager->NextPlayer(), b);
    EXPECT_EQ(lastPlayer.count, 1);
    // A catch also moves the receiver, but the change event stays silent for it; it is raised when
    // the receiver moves without a catch, as the next test shows.
    EXPECT_EQ(receiverChange.count, 0);
}

// Passing false moves the receiver and leaves the carrier alone. From start, a, b with a as
// receiver, the first call skips to b while the start player keeps the ball.
TEST_F(LevelManagerTest, CarrierNearHisReceiverAdvancesTheReceiverWithoutACatch)
{
    levelManager = MakeLevelManager(startPlayer);
    EventCounter lastPlayer(LevelManager::OnLastPlayer);
    EventCounter receiverChange(LevelManager::OnNextPlayerChange);
    PlayerController* a = Teammate(1);
    PlayerController* b = Teammate(2);

    levelManager->SwitchPlayer(startPlayer, false);
    EXPECT_EQ(levelManager->ActivePlayer(), startPlayer);
    EXPECT_EQ(levelManager->NextPlayer(), b);
    EXPECT_EQ(receiverChange.count, 1);
    EXPECT_EQ(lastPlayer.count, 0);

    // The receiver was already b, and b also follows a in the line, so this catch leaves the
    // receiver unchanged.
    levelManager->SwitchPlayer(a, true);
    EXPECT_EQ(levelManager->NextPlayer(), b);
    // There is nobody beyond b, so the carrier a becomes his own receiver. That still counts as a
    // receiver change, the second one, and OnLastPlayer has been raised once by the end.
    levelManager->SwitchPlayer(a, false);
    EXPECT_EQ(levelManager->NextPlayer(), a);
    EXPECT_EQ(receiverChange.count, 2);
    EXPECT_EQ(lastPlayer.count, 1);
}

// A player missing from the line has no position to advance from, so both the carrier and the
// receiver must stay as they were.
TEST_F(LevelManagerTest, CatchBySomebodyOutsideTheLineChangesNothing)
{
    levelManager = MakeLevelManager(startPlayer);
    PlayerController* stranger = Inactive("Stranger")->AddComponent<PlayerController>();

    levelManager->SwitchPlayer(stranger, true);

    EXPECT_EQ(levelManager->ActivePlayer(), startPlayer);
    EXPECT_EQ(levelManager->NextPlayer(), Teammate(1));
}

// A stored level counter, the length of the template list and the index that should be picked:
// counter 7 with 5 templates gives 7 % 5 = 2.
struct TemplateCase
{
    int levelCounter;
    int templateCount;
    int expectedTemplate;
};

class LevelTemplateChoice : public LevelManagerTest, public ::testing::WithParamInterface<TemplateCase>
{
};

// The template list and the counter are both set before the level manager is made, since its wake
// reads them. The templates are named by index, so the name of the built level tells which was
// picked.
TEST_P(LevelTemplateChoice, CounterModuloTemplateCountPicksTheTemplate)
{
    const TemplateCase& param = GetParam();
    std::vector<rk::AssetRef<rk::Prefab>> templates;
    for (int i = 0; i < param.templateCount; ++i)
        templates.push_back(Template(LevelDocument("Level" + std::to_string(i), {{0, 0, 60}})));
    UseTemplates(templates);
    storage->SetCurrentLevel(param.levelCounter);

    levelManager = MakeLevelManager(startPlayer);

    ASSERT_TRUE(levelManager->CurrentLevel);
    // The built root carries the template's name with "(Clone)" appended, so index 2 shows up as
    // "Level2(Clone)".
    EXPECT_EQ(levelManager->CurrentLevel->gameObject()->name,
              "Level" + std::to_string(param.expectedTemplate) + "(Clone)");
    EXPECT_EQ(levelManager->CurrentLevel->transform()->parent(), levelManager->transform());
}

// Counters 5 and 10 with five templates both wrap to 0, and a list of one gives index 0 for any
// counter.
INSTANTIATE_TEST_SUITE_P(Counters, LevelTemplateChoice,
                         ::testing::Values(TemplateCase{7, 5, 2}, TemplateCase{1, 5, 1},
                                           TemplateCase{5, 5, 0}, TemplateCase{10, 5, 0},
                                           TemplateCase{3, 1, 0}));

TEST_F(LevelManagerTest, GameResetRebuildsTheLevelAndClearsTheRoundState)
{
    levelManager = MakeLevelManager(startPlayer);
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    rk::Ref<Level> oldLevel = levelManager->CurrentLevel;
    levelManager->ComboMultiplier = 4;
    levelManager->EndSequenceStarted = true;
    // The line is moved off its starting state so that the reset has something to undo.
    levelManager->SwitchPlayer(Teammate(1), true);

    gameManager->ResetGame();
    // The frame leaves room for a destruction that is deferred past the reset call.
    Frames(1);

    EXPECT_FALSE(oldLevel);
    ASSERT_TRUE(levelManager->CurrentLevel);
    EXPECT_EQ(levelManager->ComboMultiplier, 1);
    EXPECT_FALSE(levelManager->EndSequenceStarted);
    EXPECT_EQ(levelManager->ActivePlayer(), startPlayer);
    // The receiver must come from the new level; a line still holding the old level's teammates
    // would point at destroyed objects.
    EXPECT_EQ(levelManager->NextPlayer(), levelManager->CurrentLevel->Players[0].Get());
}

// Two templates and a first build of Level1 fit a counter of 1. Completion moves it to 2, and 2 %
// 2 = 0 picks Level0. No frame runs in between, so the new level must be built within the reset
// call.
TEST_F(LevelManagerTest, CompletedLevelBuildsTheNextTemplateOnReset)
{
    levelManager = MakeLevelManager(startPlayer);
    EXPECT_EQ(levelManager->CurrentLevel->gameObject()->name, "Level1(Clone)");

    StartPlaying();
    gameManager->LevelCompleted();
    gameManager->ResetGame();

    EXPECT_EQ(levelManager->CurrentLevel->gameObject()->name, "Level0(Clone)");
}

TEST_F(LevelManagerTest, FloorsActivateInOrderOnlyAfterATenthOfASecond)
{
    // The document is named Level1 and placed second in the list because that is the entry built
    // first; the "@Level1/..." references start from the same root name.
    nlohmann::json document = LevelDocument("Level1", {{0, 0, 60}});
    // This is a reference into the document, so the additions below change the document itself.
    auto& level = document["objects"][0];
    level["children"].push_back(
        {{"name", "FloorB"}, {"components", {{{"type", "RecordingFloor"}, {"label", "B"}}}}});
    level["children"].push_back(
        {{"name", "FloorA"}, {"components", {{{"type", "RecordingFloor"}, {"label", "A"}}}}});
    // One reference names the component, the other only its object.
    level["components"][0]["FloorManagers"] = {"@Level1/FloorB:RecordingFloor", "@Level1/FloorA"};
    // B is listed before A so that the expected order differs from an alphabetical one.
    UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}})), Template(document)});

    levelManager = MakeLevelManager(startPlayer);
    // Three frames are 0.05 s, still inside the delay. The next 0.1 s adds six more and reaches
    // 0.15 s, past the tenth of a second.
    Frames(3);
    EXPECT_TRUE(g_FloorCalls.empty());
    Seconds(0.1f);

    EXPECT_EQ(g_FloorCalls, (std::vector<std::string>{"B", "A"}));
}

// One building spot and one floor spot face two props of each kind, so the first prop takes the
// spot's pose and the second is switched off.
TEST_F(LevelManagerTest, ScenePropsArePosedByTheLevelAndSurplusOnesHidden)
{
    nlohmann::json document = LevelDocument("Level1", {{0, 0, 60}});
    auto& level = document["objects"][0];
    level["children"].push_back(
        {{"name", "BuildingSpot"}, {"transform", {{"position", {5, 0, 30}}, {"rotation", {0, 90, 0}}}}});
    level["children"].push_back(
        {{"name", "FloorSpot"},
         {"transform", {{"position", {0, -1, 40}}, {"rotation", {0, 0, 0}}, {"scale", {3, 1, 20}}}}});
    level["children"].push_back({{"name", "EndSpot"}, {"transform", {{"position", {0, -1, 200}}}}});
    level["components"][0]["BuildingPositions"] = {"@Level1/BuildingSpot"};
    level["components"][0]["FloorTransforms"] = {"@Level1/FloorSpot"};
    level["components"][0]["EndFloor"] = "@Level1/EndSpot";
    UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}})), Template(document)});

    // Assembled by hand instead of with MakeLevelManager, because the props must be in the
    // manager's lists before activation builds the level.
    rk::GameObject* lmObject = Inactive("LevelManager");
    auto* manager = lmObject->AddComponent<LevelManager>();
    manager->StartPlayer = startPlayer;
    rk::GameObject* usedBuilding = world.CreateGameObject("Building0");
    rk::GameObject* spareBuilding = world.CreateGameObject("Building1");
    rk::GameObject* usedFloor = world.CreateGameObject("Floor0");
    rk::GameObject* spareFloor = world.CreateGameObject("Floor1");
    rk::GameObject* endFloor = world.CreateGameObject("EndFloor");
    // Starts hidden so that the check below proves the level switches it on.
    endFloor->SetActive(false);
    manager->m_Buidings = {usedBuilding->transform(), spareBuilding->transform()};
    manager->m_Floors = {usedFloor->transform(), spareFloor->transform()};
    manager->m_EndFloor = endFloor->transform();
    lmObject->SetActive(true);

    EXPECT_TRUE(usedBuilding->activeSelf());
    EXPECT_FALSE(spareBuilding->activeSelf());
    EXPECT_NEAR(glm::distance(usedBuilding->transform()->position(), glm::vec3(5, 0, 30)), 0.f, 1e-4f);
    EXPECT_NEAR(usedBuilding->transform()->eulerAngles().y, 90.f, 1e-3f);
    EXPECT_TRUE(usedFloor->activeSelf());
    EXPECT_FALSE(spareFloor->activeSelf());
    // Floors take the spot's scale as well as its position, which lets one prop serve for segments
    // of different length.
    EXPECT_NEAR(glm::distance(usedFloor->transform()->localScale(), glm::vec3(3, 1, 20)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(usedFloor->transform()->position(), glm::vec3(0, -1, 40)), 0.f, 1e-4f);
    EXPECT_TRUE(endFloor->activeSelf());
    EXPECT_NEAR(glm::distance(endFloor->transform()->position(), glm::vec3(0, -1, 200)), 0.f, 1e-4f);
}

TEST_F(LevelManagerTest, ThrowBlocksEnemiesForAQuarterSecondOfRealTime)
{
    levelManager = MakeLevelManager(startPlayer);
    // Set to true first, so that the block appears as a change and not as a default value.
    levelManager->IsBallAvailableForEnemy = true;
    EventCounter release(LevelManager::OnBallRelease);
    // With the time scale at 0 scaled time stands still, so the block can end only if its delay
    // runs on unscaled frame time.
    rk::Time::SetTimeScale(0.f);

    levelManager->BallReleased();
    EXPECT_EQ(release.count, 1);
    EXPECT_FALSE(levelManager->IsBallAvailableForEnemy);
    // Twelve frames reach 0.2 s, short of the quarter second; six more reach 0.3 s, past it.
    Seconds(0.2f);
    EXPECT_FALSE(levelManager->IsBallAvailableForEnemy);
    Seconds(0.1f);
    EXPECT_TRUE(levelManager->IsBallAvailableForEnemy);
}

// One pass moment and the pattern it should play. The moment is a plain function pointer, so the
// lambdas given for it cannot capture anything.
struct HapticCase
{
    // Also used as the suffix of the test name, so it must be unique and made of characters that
    // are valid there.
    const char* name;
    void (*moment)(LevelManager&);
    services::HapticPattern expected;
};

class PassHaptics : public LevelManagerTest, public ::testing::WithParamInterface<HapticCase>
{
};

TEST_P(PassHaptics, EachPassMomentPlaysItsConfiguredPattern)
{
    const HapticCase& param = GetParam();
    auto* managers = QuorvelSDKSlim::Managers::Instance();
    managers->IsHapticEnabled = true;
    // The fixture's managers come without a haptic manager, so one is added here before the moment
    // is triggered.
    managers->HapticManager = world.CreateGameObject("Haptics", managers->gameObject())
                                  ->AddComponent<QuorvelSDKSlim::HapticManager>();
    levelManager = MakeLevelManager(startPlayer);

    param.moment(*levelManager);

    const auto& records = managers->HapticManager->Player().Records();
    // Exactly one record means that building the level played nothing and that the moment played
    // no second pattern.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pattern, param.expected);
}

// ReceiverChange hands the current carrier back with false, which moves the receiver from the
// first teammate to the second without a catch.
INSTANTIATE_TEST_SUITE_P(Moments, PassHaptics,
                         ::testing::Values(HapticCase{"Release", [](LevelManager& lm) { lm.BallReleased(); },
                                                      services::HapticPattern::LightImpact},
                                           HapticCase{"Catch", [](LevelManager& lm) { lm.BallCatched(); },
                                                      services::HapticPattern::MediumImpact},
                                           HapticCase{"ReceiverChange",
                                                      [](LevelManager& lm)
                                                      { lm.SwitchPlayer(lm.ActivePlayer(), false); },
                                                      services::HapticPattern::Selection}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, CatchRaisesBallCatch)
{
    levelManager = MakeLevelManager(startPlayer);
    EventCounter caught(LevelManager::OnBallCatch);

    levelManager->BallCatched();

    EXPECT_EQ(caught.count, 1);
}

TEST_F(LevelManagerTest, FirstAttemptAsksForThePlayerCameraOnEveryBuild)
{
    // Created before the level manager, because the request is raised while the manager wakes.
    EventCounter cameraRequests(LevelManager::OnPlayerCameraRequest);
    levelManager = MakeLevelManager(startPlayer);
    EXPECT_EQ(cameraRequests.count, 1);

    StartPlaying();
    gameManager->GameOver(true);
    gameManager->ResetGame();

    // The rebuild after a game over adds no request, so the total stays at the one from the first
    // build.
    EXPECT_EQ(cameraRequests.count, 1);
}

// The event is raised directly, so 200 completions pass without any change of game state or level
// rebuild in between.
TEST_F(LevelManagerTest, RandomSkinsChangeOnEveryCompletionAndNeverRepeat)
{
    levelManager = MakeLevelManager(startPlayer);
    std::set<eCharacterType> seenPlayer;
    for (int round = 0; round < 200; ++round)
    {
        // Read before the event, because by the time it returns the "previous" fields already hold
        // the new choice.
        const eCharacterType previousPlayer = levelManager->PreviousSelectedPlayerSkin;
        const eCharacterType previousEnemy = levelManager->PreviousSelectedEnemySkin;
        GameManagerBase::OnLevelCompleted.Invoke();
        ASSERT_NE(levelManager->SelectedPlayerSkin, previousPlayer);
        ASSERT_NE(levelManager->SelectedEnemySkin, previousEnemy);
        ASSERT_EQ(levelManager->PreviousSelectedPlayerSkin, levelManager->SelectedPlayerSkin);
        ASSERT_EQ(levelManager->PreviousSelectedEnemySkin, levelManager->SelectedEnemySkin);
        ASSERT_LE(static_cast<int>(levelManager->SelectedPlayerSkin), 4);
        ASSERT_GE(static_cast<int>(levelManager->SelectedPlayerSkin), 0);
        seenPlayer.insert(levelManager->SelectedPlayerSkin);
    }
    // The skins are the values 0 to 4, and 200 draws leave ample room for all five to turn up.
    EXPECT_EQ(seenPlayer.size(), 5u);
}

TEST_F(LevelManagerTest, CompletionPlaysTheConfettiAtTheBall)
{
    BallManager* ball = MakeBall({1, 2, 90});
    rk::GameObject* lmObject = Inactive("LevelManager");
    auto* manager = lmObject->AddComponent<LevelManager>();
    manager->StartPlayer = startPlayer;
    rk::GameObject* confettiObject = Inactive("Confetti");
    auto* confetti = confettiObject->AddComponent<rk::ParticleSystem>();
    // Turned off before activation; otherwise the system could already be playing before the level
    // is completed.
    confetti->playOnAwake = false;
    confettiObject->SetActive(true);
    manager->Confettis = {confetti};
    lmObject->SetActive(true);
    EXPECT_FALSE(confetti->isPlaying());

    StartPlaying();
    gameManager->LevelCompleted();

    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_NEAR(glm::distance(confetti->transform()->position(), ball->transform()->position()), 0.f, 1e-4f);
}

// A counter modulo zero templates has no defined result, so an empty list needs its own path
// through the build.
TEST_F(LevelManagerTest, AConfigurationWithoutTemplatesBuildsNoLevelInsteadOfCrashing)
{
    UseTemplates({});

    levelManager = MakeLevelManager(startPlayer);
    // Runs past the tenth of a second after which floors are activated, so the delayed step also
    // meets the missing level.
    Seconds(0.2f);

    EXPECT_FALSE(levelManager->CurrentLevel);
    // There is no carrier without a level, even though a start player was supplied.
    EXPECT_EQ(levelManager->ActivePlayer(), nullptr);
}

} // namespace
} // namespace gameplay_test
