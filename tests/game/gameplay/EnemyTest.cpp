/*
 * Checks how enemies chase the ball, jump at it, end the level by touching it and freeze
 * afterwards, and also how floors draw them from a pool and how one model is chosen. EnemyTest
 * sets the ranges and speeds and makes a held ball, so a test controls the distance by moving the
 * ball itself. Most tests then start play, step frames and read the enemy's flags, its animator
 * state and the game state. FloorTest adds a pool and JSON levels, whose enemies appear a short
 * delay after ResetGame. The skin test needs no play, since the choice is made when the selector's
 * object is activated.
 */
#include "GameplayFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyTypeSelector.h"
#include "game/gameplay/FloorManager.h"
#include "game/gameplay/GameplayWorldTypes.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PoolManager.h"
#include "game/gameplay/eAnims.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/Managers.h"

#include <algorithm>

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::ePoolType;
using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

// Layer of the obstacles that stop a chase.
constexpr int kObstacleLayer = 6;

// Every teammate and enemy state as a short looping clip, so the current state can be read back.
std::shared_ptr<const rk::AnimatorController> EnemyStates()
{
    // Walks the enum by number, so it relies on the values running without gaps from 0 to
    // StrikeAction; a value beyond that would get no state here.
    std::vector<rk::AnimatorState> states;
    for (int value = 0; value <= static_cast<int>(eAnims::StrikeAction); ++value)
    {
        const std::string name(AnimName(static_cast<eAnims>(value)));
        rk::AnimatorState state;
        state.name = name;
        // The clip moves no bones and raises no events, since the tests only ask which state is
        // current.
        state.clip = std::make_shared<rk::AnimationClip>(name, 0.5f, true, std::vector<rk::BoneTrack>{},
                                                         std::vector<rk::AnimationEvent>{});
        states.push_back(state);
    }
    return std::make_shared<rk::AnimatorController>("Enemy", states, "Idle",
                                                    std::vector<std::pair<std::string, float>>{});
}

// A pooled enemy as the scene's enemy template builds it.
const char* const kEnemyTemplate = R"({"format": 1, "objects": [{"name": "Enemy", "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]},
    {"type": "EnemyController", "m_Rigidbody": "@Enemy:Rigidbody", "m_Collider": "@Enemy:BoxCollider",
     "Mask": 64}]}]})";

class EnemyTest : public GameplayFixture
{
protected:
    EnemyTest()
    {
        // The level and enemy documents name their components as text, such as FloorManager, so
        // the types are registered before any level is built from them.
        RegisterGameplayWorldTypes();
        // The distances and expected travel in the tests rest on these values. A ball 9.5 away is
        // inside the trigger range and one 10.5 away outside it; a chase covers 4 units in a
        // second.
        config->Enemy.EnemyTriggerRange = 10.f;
        config->Enemy.EnemyJumpRange = 3.f;
        config->Enemy.EnemyMovementSpeed = 4.f;
        config->Enemy.EnemyRotationSpeed = 6.f;
        UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}})),
                      Template(LevelDocument("Level1", {{0, 0, 60}}))});
        levelManager = MakeLevelManager(MakeStartPlayer({0, 0, -100}));
        // With this set, a touch fails the level. Tests about a carried ball turn it off.
        levelManager->IsBallAvailableForEnemy = true;
        // Forty units from the origin, far outside the trigger range, so nothing reacts until a
        // test moves the ball.
        ball = MakeBall({0, 1, -40});

        rk::GameObject* holder = QuorvelSDKSlim::Managers::Instance()->gameObject();
        // Both the manager's switch and the player's vibration setting are turned on, so that the
        // jump patterns counted by JumpHaptics can play.
        QuorvelSDKSlim::Managers::Instance()->IsHapticEnabled = true;
        storage->SetIsVibrationOn(true);
        haptics = world.CreateGameObject("Haptics", holder)->AddComponent<QuorvelSDKSlim::HapticManager>();
    }

    // An enemy standing at `position`, facing +Z, with an animator and a trigger around its body.
    EnemyController* MakeEnemy(const glm::vec3& position)
    {
        // Stays inactive until the body, trigger and animator are assigned, so the controller
        // never becomes active with half of them.
        rk::GameObject* object = Inactive("Enemy");
        auto* body = object->AddComponent<rk::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* box = object->AddComponent<rk::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 2, 1};
        box->center = {0, 1, 0};
        auto* animator = object->AddComponent<rk::Animator>();
        animator->SetController(EnemyStates());
        auto* enemy = object->AddComponent<EnemyController>();
        enemy->m_Rigidbody = body;
        enemy->m_Collider = box;
        enemy->m_Animator = animator;
        // 1 << 6 is 64, the same mask the pooled enemy's template carries as a plain number.
        enemy->Mask = 1 << kObstacleLayer;
        object->SetActive(true);
        // Must follow activation: an enemy that is enabled is expected to go to its local origin,
        // as the re-enabling test checks, so a position given earlier could be lost.
        object->transform()->SetPosition(position);
        return enemy;
    }

    // A solid box on the obstacle layer.
    void MakeObstacle(const glm::vec3& position)
    {
        rk::GameObject* object = Inactive("Obstacle");
        object->layer = kObstacleLayer;
        object->transform()->SetPosition(position);
        object->AddComponent<rk::BoxCollider>()->size = {4, 4, 1};
        object->SetActive(true);
    }

    // Puts the ball at `position` (it is held, so it stays there).
    void PlaceBall(const glm::vec3& position) { ball->transform()->SetPosition(position); }

    // Number of enemy-jump patterns played so far.
    int JumpHaptics() const
    {
        // Counts by comparing patterns, so other vibrations are left out as long as their
        // configured pattern differs from EnemyJump.
        const auto& records = haptics->Player().Records();
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [this](const auto& record)
                                              { return record.pattern == config->Haptics.EnemyJump; }));
    }

    static std::string State(const EnemyController* enemy) { return enemy->m_Animator->CurrentStateName(); }

    LevelManager* levelManager = nullptr;
    BallManager* ball = nullptr;
    QuorvelSDKSlim::HapticManager* haptics = nullptr;
};

struct RangeCase
{
    const char* name;
    float ballDistance;
    bool playing;
    bool chases;
};

class EnemyChaseRangeTest : public EnemyTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(EnemyChaseRangeTest, ChaseStartsInsideTheTriggerRangeOnlyWhilePlaying)
{
    const RangeCase& c = GetParam();
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    // The ball is one unit above the enemy's feet, which hardly alters the distance: 9.5 along the
    // ground is 9.55 in a straight line, still inside 10.
    PlaceBall({0, 1, c.ballDistance});
    if (c.playing)
        StartPlaying();

    // Thirty frames are half a second, enough to run about 2 units. The tolerance of 0.25 allows
    // for a few frames lost before the run begins.
    Frames(30);

    EXPECT_EQ(enemy->m_IsChasing, c.chases);
    EXPECT_EQ(State(enemy), c.chases ? "MiddleSpeedRunv3" : "Idlev2");
    const float travelled = enemy->transform()->position().z;
    if (c.chases)
        EXPECT_NEAR(travelled, 4.f * 0.5f, 0.25f) << "runs at EnemyMovementSpeed towards the ball";
    else
        EXPECT_FLOAT_EQ(travelled, 0.f);
}

// The last case puts the ball well inside the range but never starts play, so only the game state
// holds the enemy back.
INSTANTIATE_TEST_SUITE_P(Ranges, EnemyChaseRangeTest,
                         ::testing::Values(RangeCase{"JustInside", 9.5f, true, true},
                                           RangeCase{"JustOutside", 10.5f, true, false},
                                           RangeCase{"InsideButIdle", 5.f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ChaseTurnsTowardsTheBallAtTheEnemysOwnHeight)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    // The ball is about 7.2 away, so the chase starts. It lies a quarter turn to the right and
    // four units up, which tests turning and keeping level at once.
    PlaceBall({6, 4, 0});
    StartPlaying();

    Frames(60);

    const glm::vec3 forward = enemy->transform()->forward();
    EXPECT_GT(forward.x, 0.95f) << "faces the ball on the right";
    EXPECT_NEAR(forward.y, 0.f, 1e-4f) << "never tilts up towards a high ball";
    EXPECT_GT(enemy->transform()->position().x, 1.f);
}

TEST_F(EnemyTest, BlockedEnemyKeepsTurningButDoesNotAdvance)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    // The box is one unit deep, so its near face stands 1.5 ahead of the enemy, across the way it
    // faces at the start.
    MakeObstacle({0, 0, 2});
    // Off to the right and 8.3 away: within range, yet at an angle, so turning shows even though
    // the enemy stays put. Facing the ball fully would give a forward x of about 0.24, and the
    // check asks for only 0.1.
    PlaceBall({2, 1, 8});
    StartPlaying();

    Frames(60);

    EXPECT_TRUE(enemy->m_IsChasing);
    EXPECT_GT(enemy->transform()->forward().x, 0.1f) << "turned towards the ball";
    EXPECT_NEAR(enemy->transform()->position().z, 0.f, 1e-3f);
    EXPECT_NEAR(enemy->transform()->position().x, 0.f, 1e-3f);
}

TEST_F(EnemyTest, BlockedEnemyResumesFromWhereItStoppedWhenThePathClears)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    MakeObstacle({0, 0, 2});
    PlaceBall({0, 1, 9});
    StartPlaying();
    Frames(30);
    ASSERT_NEAR(enemy->transform()->position().z, 0.f, 1e-3f);

    // Destroyed at once rather than at the end of a frame, so the path is already clear in the
    // first of the next 15 frames.
    rk::Object::DestroyImmediate(world.Find("Obstacle"));
    Frames(15);

    // A quarter of a second at 4 units per second is 1 unit. Were the half second spent blocked
    // counted too, the enemy would be near 3.
    EXPECT_NEAR(enemy->transform()->position().z, 4.f * 0.25f, 0.2f) << "no jump for the time spent blocked";
}

TEST_F(EnemyTest, CarriedBallWithinJumpRangeMakesTheEnemyJumpOnceAndStopTurning)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    // About 2.45 from the enemy, inside the jump range of 3. With the ball unavailable to enemies,
    // being near it leads to a jump and not to a failure.
    PlaceBall({2, 1, 1});
    levelManager->IsBallAvailableForEnemy = false;
    StartPlaying();

    Frames(2);
    ASSERT_TRUE(enemy->m_Jump);
    EXPECT_EQ(State(enemy), "JumpOver");
    const glm::quat heading = enemy->transform()->rotation();
    // Moves the ball to the mirrored spot on the other side, so an enemy that still turned would
    // change its heading clearly.
    PlaceBall({-2, 1, 1});
    Frames(20);

    EXPECT_EQ(JumpHaptics(), 1);
    // This flag belongs to the vibration for a ball flying past; a jump plays its own vibration
    // and leaves the flag clear.
    EXPECT_FALSE(enemy->m_IsHapticActivated);
    const glm::quat later = enemy->transform()->rotation();
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(heading, later)), 1.f, 1e-5f) << "a jumping enemy keeps its heading";
}

TEST_F(EnemyTest, BallFlyingPastWithinJumpRangeVibratesOnceWithoutAJump)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    PlaceBall({2, 1, 1});
    levelManager->IsBallAvailableForEnemy = false;
    StartPlaying();
    // Announces the throw after play has begun. From here the enemy treats the ball as flying, so
    // the same distance that caused a jump in the previous test only causes a vibration.
    LevelManager::OnBallRelease.Invoke();

    Frames(20);

    EXPECT_FALSE(enemy->m_Jump);
    EXPECT_TRUE(enemy->m_IsHapticActivated);
    EXPECT_EQ(JumpHaptics(), 1);
    EXPECT_EQ(State(enemy), "MiddleSpeedRunv3");

    LevelManager::OnBallCatch.Invoke();
    Frames(2);
    EXPECT_TRUE(enemy->m_Jump) << "once caught, the carried ball is jumped at";
    // The earlier vibration does not use up the jump's own: one for the fly-past and one for the
    // jump make two.
    EXPECT_EQ(JumpHaptics(), 2);
}

TEST_F(EnemyTest, EnemiesIgnoreTheBallAfterTheFinishTrigger)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    // Close enough to touch, and still available to enemies, so only the started end sequence
    // prevents a chase and a failure.
    PlaceBall({0, 1, 0.2f});
    levelManager->EndSequenceStarted = true;
    StartPlaying();
    EventCounter failed(GameManager::OnLevelFailedNoContinue);

    Frames(20);

    EXPECT_FALSE(enemy->m_IsChasing);
    EXPECT_EQ(failed.count, 0);
    EXPECT_EQ(gameManager->GameState, eGameState::Playing);
}

TEST_F(EnemyTest, TouchingAnAvailableBallFailsTheLevelOnceWithoutAContinue)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    StartPlaying();
    EventCounter failed(GameManager::OnLevelFailedNoContinue);
    EventCounter revivable(GameManager::OnLevelFailed);

    // Placed after both counters are listening, so the first touch cannot be missed.
    PlaceBall({0, 1, 0.2f});
    Frames(30);

    EXPECT_EQ(gameManager->GameState, eGameState::GameOver);
    // The ball stays inside the trigger for all 30 frames, so a count of one shows that lasting
    // contact does not fail the level again.
    EXPECT_EQ(failed.count, 1);
    EXPECT_EQ(revivable.count, 0);
    EXPECT_FALSE(enemy->m_Collider->enabled()) << "the enemy froze";
}

TEST_F(EnemyTest, ThrownBallIsSafeForAQuarterSecondThenTheTouchFails)
{
    MakeEnemy({0, 0, 0});
    StartPlaying();
    EventCounter failed(GameManager::OnLevelFailedNoContinue);
    // Starts the safe time. The ball is then put inside the enemy's trigger and left there, so the
    // later failure comes from time running out and not from a new contact.
    levelManager->BallReleased();
    PlaceBall({0, 1, 0.2f});

    // Twelve frames are 0.2 s, short of the quarter second; twelve more make 0.4 s, beyond it.
    Frames(12);
    EXPECT_EQ(failed.count, 0) << "the thrower's hand is not a target";
    EXPECT_EQ(gameManager->GameState, eGameState::Playing);

    Frames(12);
    EXPECT_EQ(failed.count, 1);
}

TEST_F(EnemyTest, EitherFailureFreezesEveryEnemy)
{
    for (const bool withContinue : {false, true})
    {
        SCOPED_TRACE(withContinue ? "revivable failure" : "final failure");
        // The second round would otherwise begin in the game-over state left by the first.
        gameManager->ResetGame();
        EnemyController* enemy = MakeEnemy({0, 0, 0});
        PlaceBall({0, 1, 5});
        StartPlaying();
        Frames(10);
        ASSERT_TRUE(enemy->m_IsChasing);

        // GameOver takes true for the final failure, hence the negation.
        gameManager->GameOver(!withContinue);
        // The body still completes the move it was given in the failing frame.
        Frames(1);
        const glm::vec3 frozenAt = enemy->transform()->position();
        Frames(20);

        EXPECT_FALSE(enemy->m_Animator->enabled());
        EXPECT_FALSE(enemy->m_Collider->enabled());
        EXPECT_EQ(enemy->transform()->position(), frozenAt);
        // Removes this round's frozen enemy so that the next round has only its own.
        rk::Object::DestroyImmediate(enemy->gameObject());
    }
}

TEST_F(EnemyTest, ReenabledEnemyStandsIdleAtItsLocalOriginWithEveryFlagCleared)
{
    EnemyController* enemy = MakeEnemy({0, 0, 0});
    PlaceBall({1, 1, 1});
    levelManager->IsBallAvailableForEnemy = false;
    StartPlaying();
    Frames(10);
    // Failing the level first means that re-enabling must undo the freeze of the animator and
    // collider as well as clear the jump.
    gameManager->GameOver(true);
    ASSERT_TRUE(enemy->m_Jump);

    enemy->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(true);

    EXPECT_FALSE(enemy->m_Jump);
    EXPECT_FALSE(enemy->m_IsChasing);
    EXPECT_FALSE(enemy->m_IsHapticActivated);
    EXPECT_TRUE(enemy->m_Animator->enabled());
    EXPECT_TRUE(enemy->m_Collider->enabled());
    EXPECT_EQ(enemy->transform()->localPosition(), glm::vec3(0.f));
    EXPECT_EQ(State(enemy), "Idlev2");
}

class FloorTest : public EnemyTest
{
protected:
    FloorTest()
    {
        rk::GameObject* object = Inactive("Pool Manager");
        pools = object->AddComponent<QuorvelSDKSlim::PoolManager>();
        QuorvelSDKSlim::PoolConfig enemies;
        enemies.Template =
            rk::AssetRef<rk::Prefab>("prefabs/Enemy.json", rk::Prefab::FromText(kEnemyTemplate));
        // One enemy is made in advance, fewer than the floors with several spots ask for, so those
        // tests also depend on the pool growing. The definition is entered before the pool manager
        // is activated.
        enemies.InitialQuantity = 1;
        pools->PoolItemsDefinition[ePoolType::Enemy] = enemies;
        object->SetActive(true);
    }

    // A level whose one floor segment holds enemy spots at `spots`.
    static nlohmann::json LevelWithFloor(const std::string& name, const std::vector<glm::vec3>& spots)
    {
        nlohmann::json document = LevelDocument(name, {{0, 0, 60}});
        // The level's root is the first object in the document, and its first component is the one
        // that receives the FloorManagers list below. Both positions depend on how LevelDocument
        // lays out its result.
        nlohmann::json& root = document["objects"][0];
        nlohmann::json positions = nlohmann::json::array();
        nlohmann::json children = nlohmann::json::array();
        for (std::size_t i = 0; i < spots.size(); ++i)
        {
            // The same name goes into the reference and into the child object. The path
            // @level/Floor/spot must match the nesting built below, or the floor's reference would
            // have nothing to point to.
            const std::string spot = "Spot" + std::to_string(i);
            positions.push_back("@" + name + "/Floor/" + spot);
            // Each spot is turned 90 degrees further than the one before: the first faces +Z, the
            // second +X and the third -Z. This lets a test tell whether an enemy took its spot's
            // rotation.
            children.push_back(
                {{"name", spot},
                 {"transform",
                  {{"position", {spots[i].x, spots[i].y, spots[i].z}}, {"rotation", {0, 90.0 * i, 0}}}}});
        }
        root["children"].push_back(
            {{"name", "Floor"},
             {"components", {{{"type", "FloorManager"}, {"EnemyPositions", positions}}}},
             {"children", children}});
        root["components"][0]["FloorManagers"] = {"@" + name + "/Floor:FloorManager"};
        return document;
    }

    std::vector<rk::Ref<rk::GameObject>>& Active() { return pools->ActiveObjects[ePoolType::Enemy].List; }

    QuorvelSDKSlim::PoolManager* pools = nullptr;
};

TEST_F(FloorTest, BuiltLevelPlacesOnePooledEnemyPerSpotAfterATenthOfASecond)
{
    const std::vector<glm::vec3> spots{{-2, 0, 20}, {2, 0, 30}, {0, 0, 40}};
    UseTemplates({Template(LevelWithFloor("Floors0", spots)), Template(LevelWithFloor("Floors1", spots))});
    // The fixture already made its level manager with plain levels, so the reset is what builds a
    // level from the templates just given.
    gameManager->ResetGame();
    // Nothing is placed at the moment of the reset; the enemies come a tenth of a second later,
    // which the 0.15 s below covers.
    EXPECT_TRUE(Active().empty());

    Seconds(0.15f);

    ASSERT_EQ(Active().size(), 3u) << "the pool grew past its single pre-made enemy";
    const auto* floor = levelManager->CurrentLevel->FloorManagers[0].Get();
    const auto& placed = dynamic_cast<const FloorManager*>(floor)->m_EnemyList;
    ASSERT_EQ(placed.size(), 3u);
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        EXPECT_TRUE(placed[i]->activeSelf());
        const glm::vec3 at = placed[i]->transform()->position();
        EXPECT_NEAR(glm::distance(at, spots[i]), 0.f, 1e-4f) << "spot " << i;
        const glm::vec3 facing = placed[i]->transform()->forward();
        // Only the second spot, turned by 90 degrees, looks along X; turns of 0 and 180 degrees
        // both give zero.
        EXPECT_NEAR(facing.x, i == 1 ? 1.f : 0.f, 1e-4f) << "takes the spot's rotation";
    }
}

TEST_F(FloorTest, RevivableFailureReturnsTheFloorsEnemiesButTheFinalOneKeepsThemFrozen)
{
    const std::vector<glm::vec3> spots{{-2, 0, 20}, {2, 0, 30}};
    UseTemplates({Template(LevelWithFloor("Floors0", spots)), Template(LevelWithFloor("Floors1", spots))});
    gameManager->ResetGame();
    Seconds(0.15f);
    StartPlaying();

    gameManager->GameOver(true);
    EXPECT_EQ(Active().size(), 2u) << "a final failure leaves them standing";

    gameManager->ResetGame();
    Seconds(0.15f);
    StartPlaying();
    // Two and not four: enemies left over from the first level would still be counted here.
    ASSERT_EQ(Active().size(), 2u) << "the reset took them back and the rebuilt level drew them again";
    gameManager->GameOver(false);

    EXPECT_EQ(gameManager->GameState, eGameState::GamePreOver);
    // A failure that can be continued hands the enemies back at once, without waiting for a reset,
    // and they lie inactive in the available list.
    EXPECT_TRUE(Active().empty());
    for (const auto& enemy : pools->AvailableObjects[ePoolType::Enemy].List)
        EXPECT_FALSE(enemy->activeSelf());
}

TEST_F(FloorTest, PooledEnemyTouchingTheBallFailsTheLevel)
{
    const std::vector<glm::vec3> spots{{0, 0, 20}};
    UseTemplates({Template(LevelWithFloor("Floors0", spots)), Template(LevelWithFloor("Floors1", spots))});
    gameManager->ResetGame();
    Seconds(0.15f);
    StartPlaying();
    // Set again after the reset and the start of play, so that the touch counts whatever they left
    // in the flag.
    levelManager->IsBallAvailableForEnemy = true;

    // Only 0.2 from the enemy's centre and one unit up, so inside the template's box, which
    // reaches 0.5 forward and from 0 to 2 in height.
    PlaceBall({0, 1, 20.2f});
    Frames(10);

    EXPECT_EQ(gameManager->GameState, eGameState::GameOver);
}

// `shown` is an index into the selector's models, which stand in the order of the numeric values
// of eCharacterType.
struct SkinCase
{
    const char* name;
    bool random;
    eCharacterType fixed;
    eCharacterType previousRandom;
    int shown;
};

class EnemySkinTest : public EnemyTest, public ::testing::WithParamInterface<SkinCase>
{
};

TEST_P(EnemySkinTest, ShowsOneModelAtItsConfiguredScale)
{
    const SkinCase& c = GetParam();
    config->GamePlay.IsEnemySkinRandom = c.random;
    config->GamePlay.EnemyType = c.fixed;
    // Gives the random case a known earlier draw to reuse, so its result can be predicted.
    levelManager->PreviousSelectedEnemySkin = c.previousRandom;
    config->Enemy.EnemyTypes.clear();
    // Each type gets its own scale, from 1.0 for index 0 to 1.4 for index 4, so a scale taken from
    // the wrong entry shows up.
    for (int i = 0; i < 5; ++i)
        config->Enemy.EnemyTypes.push_back(
            {static_cast<eCharacterType>(i), 1.f + 0.1f * static_cast<float>(i)});

    rk::GameObject* object = Inactive("Enemy");
    auto* selector = object->AddComponent<EnemyTypeSelector>();
    for (int i = 0; i < 5; ++i)
        selector->Enemies.emplace_back(world.CreateGameObject("Skin" + std::to_string(i), object));
    // The selector chooses on activation, so the settings and all five models have to be in place
    // before this call.
    object->SetActive(true);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(selector->Enemies[i]->activeSelf(), i == c.shown) << "model " << i;
    const float scale = 1.f + 0.1f * static_cast<float>(c.shown);
    EXPECT_EQ(selector->Enemies[c.shown]->transform()->localScale(), glm::vec3(scale));
}

// Both cases carry the same two types, and only the switch differs: fixed takes FatStickman, index
// 3 at scale 1.3, while random takes the earlier StrongStickman, index 2 at 1.2.
INSTANTIATE_TEST_SUITE_P(Skins, EnemySkinTest,
                         ::testing::Values(SkinCase{"Fixed", false, eCharacterType::FatStickman,
                                                    eCharacterType::StrongStickman, 3},
                                           SkinCase{"RandomUsesThePreviousDraw", true,
                                                    eCharacterType::FatStickman,
                                                    eCharacterType::StrongStickman, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gameplay_test
