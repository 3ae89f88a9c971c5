/*
 * Plays out a line of football players against a simulated world, stepping frames with scripted
 * pointer input and then checking player states, positions, animation states and event counts.
 * Tests start with BuildLine, which creates the ball, the start player and the level manager that
 * the helpers rely on; catch zones and height marks are added afterwards. The ball gets moving in
 * one of two ways: a pointer release that plays a clip whose event lets it go, or the Throw
 * helper, which skips the clip. The later tests cover failure and reset.
 */
#include "GameplayFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/AnimationTrigger.h"
#include "game/gameplay/BallTrigger.h"
#include "game/gameplay/Level.h"

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

// A layer index, not a mask: it is shifted as 1 << 10 where a mask is needed, so it has to stay
// below 31 to fit a positive int.
constexpr int kWallLayer = 10;

// Every teammate state, each a short one-shot clip; the throw and kick clips release the ball early on.
std::shared_ptr<const rk::AnimatorController> TeammateController()
{
    std::vector<rk::AnimatorState> states;
    // The values are walked as integers, so the enumerators must run from 0 without gaps and
    // StrikeAction must stay the last one. An animation added after it would get no state here.
    for (int value = 0; value <= static_cast<int>(eAnims::StrikeAction); ++value)
    {
        const auto anim = static_cast<eAnims>(value);
        std::vector<rk::AnimationEvent> events;
        // The event sits at 0.1 in a clip of 0.5, so tests that wait half a second after a pointer
        // release see the ball already gone.
        if (anim == eAnims::Throw || anim == eAnims::StrikeAction)
            events.push_back({0.1f, "ThrowBall"});
        const std::string name(AnimName(anim));
        rk::AnimatorState state;
        state.name = name;
        // The clip has no bone tracks, so it poses nothing; the tests need just its state name and
        // its events.
        state.clip =
            std::make_shared<rk::AnimationClip>(name, 0.5f, false, std::vector<rk::BoneTrack>{}, events);
        states.push_back(state);
    }
    // "Idle" is the starting state and has to match one of the names that AnimName produced above.
    return std::make_shared<rk::AnimatorController>("Teammate", states, "Idle",
                                                    std::vector<std::pair<std::string, float>>{});
}

class PlayerControllerTest : public GameplayFixture
{
protected:
    // This runs before the test body. Tests that need other player settings change them before
    // they call BuildLine.
    PlayerControllerTest() { config->Player.BallJumpRange = 10.f; }

    // Builds the line: the start player at the origin, then teammates at `positions`.
    void BuildLine(const std::vector<glm::vec3>& positions)
    {
        // Both levels hold the same positions, so the line comes out the same whichever of the two
        // is loaded.
        UseTemplates(
            {Template(LevelDocument("Level0", positions)), Template(LevelDocument("Level1", positions))});
        ball = MakeBall({0, 1, 1}, kBallLayer);
        // The mask has the single bit of the zone layer set. GiveCatchZone puts its spheres on
        // that layer, which is what lets the ball's prediction find them.
        ball->Mask = 1 << kZoneLayer;
        startPlayer = MakeStartPlayer({0, 0, 0});
        rk::GameObject* spot = world.CreateGameObject("KickOffSpot", startPlayer->gameObject());
        spot->transform()->SetLocalPosition({0, 0, 1});
        startPlayer->m_BallPosition = spot->transform();
        // The start player is dressed while his object is still waiting for SetActive below, so
        // his ball spot, animator, line and body are in place when he wakes.
        Dress(startPlayer);
        levelManager = MakeLevelManager(startPlayer);
        startPlayer->gameObject()->SetActive(true);
        // The teammates can be dressed only once the manager has filled Players. Index 0 is the
        // start player, who already has his parts; starting there would give him a second body and
        // skin.
        for (std::size_t i = 1; i < levelManager->Players.size(); ++i)
            Dress(levelManager->Players[i].Get());
    }

    // Gives `player` one skin with an animator, a clip-event receiver and a hand, a line and a body.
    void Dress(PlayerController* player)
    {
        // The model stays inactive until the controller and the event receiver's player are set,
        // so neither component wakes half configured.
        rk::GameObject* model = Inactive("Skin", player->gameObject());
        auto* animator = model->AddComponent<rk::Animator>();
        animator->SetController(TeammateController());
        model->AddComponent<AnimationTrigger>()->m_Player = player;
        model->SetActive(true);
        rk::GameObject* hand = world.CreateGameObject("Hand", model);
        hand->transform()->SetLocalPosition({0.3f, 1.2f, 0.2f});
        // The list has one entry, so 0 is the only valid skin index, and it must be filled before
        // ActivateSkin(0) at the end. The hand given here is where a caught ball ends up parented.
        player->CharacterList = {{hand->transform(), animator}};

        rk::GameObject* line = world.CreateGameObject("Line", player->gameObject());
        player->m_Line = line->AddComponent<rk::LineRenderer>();
        // The line starts switched off, so a test that finds it on knows that the player's own
        // code enabled it.
        player->m_Line->SetEnabled(false);

        auto* body = player->gameObject()->AddComponent<rk::Rigidbody>();
        // A kinematic body is not pulled down by gravity, so a waiting player keeps the height he
        // was placed at.
        body->SetIsKinematic(true);
        player->m_RigidBody = body;
        player->m_Collider = player->gameObject()->AddComponent<rk::BoxCollider>();
        player->m_Collider->size = {0.8f, 2.f, 0.8f};
        // With a height of 2 and the centre at 1, the box reaches from 0 to 2 above the player's
        // origin, which puts the origin at his feet.
        player->m_Collider->center = {0, 1, 0};
        player->ActivateSkin(0);
    }

    // A catch zone of `radius` around `player`'s chest, `offset` from him.
    BallTrigger* GiveCatchZone(PlayerController* player, float radius, const glm::vec3& offset = {0, 1, 0})
    {
        rk::GameObject* zone = Inactive("CatchZone", player->gameObject());
        zone->layer = kZoneLayer;
        // The offset is local, so the zone travels with the player when he runs. An offset of {20,
        // 1, 0} places it 20 units to his side, which lets a test keep it clear of the ball's
        // path.
        zone->transform()->SetLocalPosition(offset);
        auto* sphere = zone->AddComponent<rk::SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = true;
        auto* trigger = zone->AddComponent<BallTrigger>();
        // The owner is set before the zone is activated, so a ball that touches it at once already
        // finds a player.
        trigger->ParentPlayer = player;
        player->m_BallTrigger = sphere;
        zone->SetActive(true);
        return trigger;
    }

    // Height marks of `player`: upper and lower, in world height.
    void GiveHeightMarks(PlayerController* player, float upper, float lower)
    {
        // The marks are set in world height but are children of the player, so they rise with him
        // if he jumps after this call.
        rk::GameObject* high = world.CreateGameObject("Upper", player->gameObject());
        high->transform()->SetPosition(
            {player->transform()->position().x, upper, player->transform()->position().z});
        rk::GameObject* low = world.CreateGameObject("Lower", player->gameObject());
        low->transform()->SetPosition(
            {player->transform()->position().x, lower, player->transform()->position().z});
        // The order matters: the upper mark comes first, the lower one second.
        player->m_BallPositions = {high->transform(), low->transform()};
    }

    // Releases the ball from `from` along `direction` as a thrower's clip event would.
    void Throw(const glm::vec3& from, const glm::vec3& direction)
    {
        // The start player has kicked off, so he no longer holds the ball on his spot.
        startPlayer->m_PlayerState = ePlayerStates::Throwed;
        // The ball is detached before it is placed, so that no hand or kick-off spot drags it
        // along in flight. Tests that want it to keep its height switch gravity off right after
        // this helper, before a frame has run.
        ball->transform()->SetParent(nullptr, true);
        ball->transform()->SetPosition(from);
        ball->ReleaseBall(direction);
        levelManager->BallReleased();
    }

    // Index 0 is the start player, so the teammate at positions[i - 1] has index i. An index past
    // the end throws instead of reading stray memory.
    PlayerController* Teammate(std::size_t index) const { return levelManager->Players.at(index).Get(); }
    // Gives an empty string when the player has no animator, so a comparison fails with a readable
    // message instead of crashing.
    std::string StateOf(PlayerController* player) const
    {
        return player->m_Animator ? player->m_Animator->CurrentStateName() : std::string();
    }

    // These three are null until BuildLine has run.
    BallManager* ball = nullptr;
    PlayerController* startPlayer = nullptr;
    LevelManager* levelManager = nullptr;
};

TEST_F(PlayerControllerTest, StartPlayerWaitsOnTheKickOffSpotWithTheBall)
{
    BuildLine({{0, 0, 60}});
    Frames(2);

    EXPECT_EQ(startPlayer->m_PlayerState, ePlayerStates::FirstOne);
    EXPECT_TRUE(startPlayer->m_IsActive);
    EXPECT_TRUE(startPlayer->m_Line->enabled());
    // Ball and spot are compared in world space, so the check holds wherever the player himself
    // has been placed.
    EXPECT_NEAR(glm::distance(ball->transform()->position(), startPlayer->m_BallPosition->position()), 0.f,
                1e-4f);
    EXPECT_EQ(StateOf(Teammate(1)), "Idle");
}

struct ReleaseCase
{
    const char* name;
    float releaseHeight;
    // Whether the release should kick; it decides the expected player state, ball flag and event
    // count together.
    bool throws;
};

class ReleaseBand : public PlayerControllerTest, public ::testing::WithParamInterface<ReleaseCase>
{
};

TEST_P(ReleaseBand, AReleaseInTheTopTwoHundredPixelsDoesNotThrow)
{
    const ReleaseCase& param = GetParam();
    BuildLine({{0, 0, 60}});
    StartPlaying();
    EventCounter releases(LevelManager::OnBallRelease);

    // Press and release share one point, so there is no drag and the release height alone decides
    // the outcome.
    pointer->PressAt({270, param.releaseHeight}).ReleaseAt({270, param.releaseHeight});
    Seconds(0.5f);

    EXPECT_EQ(startPlayer->m_PlayerState == ePlayerStates::Throwed, param.throws);
    EXPECT_EQ(ball->IsThrowed, param.throws);
    EXPECT_EQ(releases.count, param.throws ? 1 : 0);
}

// The screen is 960 pixels high, so the band starts at 760.
INSTANTIATE_TEST_SUITE_P(Heights, ReleaseBand,
                         ::testing::Values(ReleaseCase{"Low", 300.f, true},
                                           ReleaseCase{"JustBelowBand", 759.f, true},
                                           ReleaseCase{"BandEdge", 760.f, false},
                                           ReleaseCase{"TopBand", 900.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, AReleaseInTheBandIsIgnoredAndALaterLowerReleaseKicks)
{
    BuildLine({{0, 0, 60}});
    StartPlaying();

    pointer->PressAt({270, 900}).ReleaseAt({270, 900}).Wait(2).PressAt({270, 300}).ReleaseAt({270, 300});
    // Two frames play just the press and release inside the band, so this check falls before the
    // second, lower gesture.
    Frames(2);
    EXPECT_EQ(startPlayer->m_PlayerState, ePlayerStates::FirstOne);
    Seconds(0.5f);

    EXPECT_EQ(startPlayer->m_PlayerState, ePlayerStates::Throwed);
    EXPECT_TRUE(ball->IsThrowed);
    // The kick leaves along the player's forward direction.
    EXPECT_GT(ball->RB->velocity().z, 50.f);
}

TEST_F(PlayerControllerTest, StartPlayerTurnsAroundTheBallBeforeTheStartButKicksOnlyWhenPlaying)
{
    BuildLine({{0, 0, 60}});
    Frames(1);
    // The pivot is read after one frame, when the ball has settled on its spot. A turn around it
    // may change the player's x but must keep his distance to it.
    const glm::vec3 pivot = ball->transform()->position();
    const float radius = glm::distance(startPlayer->transform()->position(), pivot);

    pointer->PressAt({100, 300}).MoveTo({500, 300}, 20).ReleaseAt({500, 300});
    // The 22 frames cover the press, 20 move steps and the release. That release at height 300
    // lies below the band and would kick during play, so it shows that the kick waits for
    // StartPlaying.
    Frames(22);

    EXPECT_GT(std::abs(startPlayer->transform()->position().x), 0.05f);
    EXPECT_NEAR(glm::distance(startPlayer->transform()->position(), pivot), radius, 1e-3f);
    EXPECT_EQ(startPlayer->m_PlayerState, ePlayerStates::FirstOne);
    EXPECT_FALSE(ball->IsThrowed);

    StartPlaying();
    pointer->PressAt({500, 300}).ReleaseAt({500, 300});
    Seconds(0.5f);
    EXPECT_TRUE(ball->IsThrowed);
}

struct SkipCase
{
    const char* name;
    std::vector<glm::vec3> teammates;
    // An index into Players, where 0 stands for the carrier himself.
    std::size_t expectedReceiver;
    int expectedLastPlayer;
};

class ReceiverSkip : public PlayerControllerTest, public ::testing::WithParamInterface<SkipCase>
{
};

// The start player carries the ball at the origin. A teammate 80 away stays the receiver; one 30
// away is passed over for index 2 at 160. If the near one is also the last, nobody is left to take
// over, so the carrier becomes his own receiver and OnLastPlayer fires once.
TEST_P(ReceiverSkip, ACarrierWithinFiftyUnitsLosesHisReceiverToTheNextTeammate)
{
    const SkipCase& param = GetParam();
    // The counter is created before BuildLine, so an event raised while the line is being built is
    // counted too.
    EventCounter lastPlayer(LevelManager::OnLastPlayer);
    BuildLine(param.teammates);

    Frames(3);

    EXPECT_EQ(levelManager->NextPlayer(), Teammate(param.expectedReceiver));
    EXPECT_EQ(lastPlayer.count, param.expectedLastPlayer);
}

INSTANTIATE_TEST_SUITE_P(Distances, ReceiverSkip,
                         ::testing::Values(SkipCase{"FarReceiverStays", {{0, 0, 80}, {0, 0, 160}}, 1, 0},
                                           SkipCase{"NearReceiverSkips", {{0, 0, 30}, {0, 0, 160}}, 2, 0},
                                           SkipCase{
                                               "NearLastReceiverMakesCarrierHisOwn", {{0, 0, 30}}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, OnlyTheLinesCarrierHandsHisReceiverOn)
{
    // B stands close to the start player, who stays active after his kick.
    BuildLine({{0, 0, 80}, {0, 0, 30}, {0, 0, 200}});
    // A takes over as carrier. B is 30 from the start player, near enough to be skipped if he
    // still had a say, but 80 - 30 = 50 from A, and the receiver has to stay.
    levelManager->SwitchPlayer(Teammate(1), true);
    ASSERT_EQ(levelManager->NextPlayer(), Teammate(2));

    Frames(3);

    EXPECT_EQ(levelManager->NextPlayer(), Teammate(2));
}

struct CatchHeightCase
{
    const char* name;
    float ballHeight;
    const char* expectedAnim;
    bool jumps;
};

class CatchHeight : public PlayerControllerTest, public ::testing::WithParamInterface<CatchHeightCase>
{
};

// The marks are at 2 and 0.8. A ball at 1.2 lies between them and gives the chest catch, one at
// 0.5 or exactly 0.8 the low catch, and one at 4 the jump. At 7, which is 2 + 5, the receiver
// keeps running. The state becomes Jumped in all of these cases, so the animation and the rise
// tell them apart.
TEST_P(CatchHeight, TheBallsHeightPicksALowChestOrJumpingCatch)
{
    const CatchHeightCase& param = GetParam();
    BuildLine({{0, 0, 80}});
    PlayerController* receiver = Teammate(1);
    GiveHeightMarks(receiver, 2.f, 0.8f);
    StartPlaying();
    // The ball is released 4 units in front of the receiver, who has no catch zone here, so no
    // catch can disturb the checks.
    Throw({0, param.ballHeight, 76}, {0, -0.15f, 0});
    ball->RB->SetUseGravity(false);

    Frames(2);
    EXPECT_EQ(receiver->m_PlayerState, ePlayerStates::Jumped);
    EXPECT_EQ(StateOf(receiver), param.expectedAnim);
    Seconds(0.15f);

    EXPECT_EQ(receiver->transform()->position().y > 0.1f, param.jumps);
}

INSTANTIATE_TEST_SUITE_P(Heights, CatchHeight,
                         ::testing::Values(CatchHeightCase{"Chest", 1.2f, "FootballCatchv3", false},
                                           CatchHeightCase{"Low", 0.5f, "FootballCatchv1", false},
                                           CatchHeightCase{"OnTheLowerMark", 0.8f, "FootballCatchv1", false},
                                           CatchHeightCase{"High", 4.f, "FootballCatchv2", true},
                                           CatchHeightCase{"FiveAboveTheUpperMark", 7.f, "MiddleSpeedRun",
                                                           false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball starts 20 units in front of the receiver, level with the middle of his zone. The next
// teammate is 120 units further on, outside the fifty-unit skip range, so he becomes the new
// receiver.
TEST_F(PlayerControllerTest, TheReceiverCatchesTheBallAndTurnsToCarryIt)
{
    BuildLine({{0, 0, 80}, {0, 0, 200}});
    PlayerController* receiver = Teammate(1);
    GiveCatchZone(receiver, 1.5f);
    StartPlaying();
    EventCounter catches(LevelManager::OnBallCatch);
    Throw({0, 1, 60}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);

    Seconds(0.8f);

    EXPECT_EQ(catches.count, 1);
    EXPECT_EQ(levelManager->ActivePlayer(), receiver);
    EXPECT_EQ(levelManager->NextPlayer(), Teammate(2));
    EXPECT_FALSE(ball->IsThrowed);
    EXPECT_TRUE(ball->RB->isKinematic());
    EXPECT_FALSE(receiver->m_BallTrigger->enabled());
    EXPECT_EQ(receiver->m_PlayerState, ePlayerStates::CarryingBall);
    EXPECT_TRUE(receiver->m_IsActive);
    EXPECT_EQ(ball->transform()->parent(), receiver->Hand.Get());
    EXPECT_FALSE(receiver->m_IsBallReleased);
}

TEST_F(PlayerControllerTest, TheLastReceiverTurnsToTheFinish)
{
    BuildLine({{0, 0, 80}});
    rk::GameObject* finish = world.CreateGameObject("Finish");
    // The finish lies level with the receiver but 40 to his side, so he has to turn away from the
    // line's direction to face it.
    finish->transform()->SetPosition({40, 0, 80});
    levelManager->FinishPoint = finish->transform();
    PlayerController* receiver = Teammate(1);
    GiveCatchZone(receiver, 1.5f);
    StartPlaying();
    Throw({0, 1, 60}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);

    Seconds(0.8f);

    ASSERT_EQ(receiver->m_PlayerState, ePlayerStates::CarryingBall);
    glm::vec3 toFinish = finish->transform()->position() - receiver->transform()->position();
    // Height is dropped because he turns on the ground plane. For two unit vectors a dot product
    // of 1 means that they point the same way.
    toFinish.y = 0.f;
    EXPECT_NEAR(glm::dot(receiver->transform()->forward(), glm::normalize(toFinish)), 1.f, 1e-3f);
}

TEST_F(PlayerControllerTest, ABallEnteringTheZoneTooFarOffIsNotCaughtAndTheZoneNeverTriesAgain)
{
    BuildLine({{0, 0, 80}});
    PlayerController* receiver = Teammate(1);
    BallTrigger* zone = GiveCatchZone(receiver, 4.f);
    StartPlaying();
    // A path 3.5 to the side still enters the zone of radius 4, but too far from the player for a
    // catch. The attempt marks the zone as snapped.
    Throw({3.5f, 1, 60}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);
    Seconds(0.5f);
    EXPECT_TRUE(zone->m_IsSnapped);
    EXPECT_NE(receiver->m_PlayerState, ePlayerStates::Catched);

    // This throw goes straight at the player, so the earlier attempt is what keeps him from
    // catching it.
    Throw({0, 1, 60}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);
    Seconds(0.5f);

    EXPECT_NE(levelManager->ActivePlayer(), receiver);
    EXPECT_TRUE(ball->IsThrowed);
}

// The ball flies along x = 0. The target's zone has its front at 80 - 1.5 = 78.5 on that line,
// while the other zone reaches from x = 9 to 11 and is missed. The other teammate still plays the
// run animation, but on the spot.
TEST_F(PlayerControllerTest, OnlyTheTeammateWhoseZoneThePredictionHitsRunsForTheBall)
{
    BuildLine({{0, 0, 80}, {10, 0, 70}});
    PlayerController* target = Teammate(1);
    PlayerController* other = Teammate(2);
    GiveCatchZone(target, 1.5f);
    GiveCatchZone(other, 1.f);
    StartPlaying();
    Throw({0, 1, 20}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);

    Frames(12);

    // The prediction hits the front of the target's zone, which runs towards the ball with him.
    EXPECT_LT(target->transform()->position().z, 79.7f);
    EXPECT_NEAR(other->transform()->position().z, 70.f, 1e-4f);
    EXPECT_EQ(StateOf(other), "MiddleSpeedRun");
}

TEST_F(PlayerControllerTest, WithNothingOnThePredictedLineNobodyMoves)
{
    BuildLine({{0, 0, 80}});
    PlayerController* receiver = Teammate(1);
    // The zone sits at x = 20 with radius 1, far from the ball's line at x = 0, so the prediction
    // finds no target.
    GiveCatchZone(receiver, 1.f, {20, 1, 0});
    StartPlaying();
    Throw({0, 1, 20}, {0, -0.15f, 1});
    ball->RB->SetUseGravity(false);

    Frames(6);

    EXPECT_FALSE(ball->TargetCollider);
    EXPECT_NEAR(glm::distance(receiver->transform()->position(), glm::vec3(0, 0, 80)), 0.f, 1e-4f);
}

struct WalkCase
{
    const char* name;
    bool wallAhead;
};

class CarrierWalk : public PlayerControllerTest, public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(CarrierWalk, AWallRightInFrontStopsTheWalkButNotTheTurn)
{
    const WalkCase& param = GetParam();
    config->Player.PlayerMovementSpeed = 5.f;
    BuildLine({{0, 0, 100}, {0, 0, 300}});
    PlayerController* carrier = Teammate(1);
    // The carrier looks for obstacles on the wall layer alone, so other colliders cannot stop his
    // walk in this test.
    carrier->Mask = 1 << kWallLayer;
    if (param.wallAhead)
    {
        rk::GameObject* wall = Inactive("Wall");
        wall->layer = kWallLayer;
        // The wall is 0.4 thick and centred on 100.3, so its near face is at 100.1, just 0.1 in
        // front of the carrier at 100.
        wall->transform()->SetPosition({0, 0, 100.3f});
        wall->AddComponent<rk::BoxCollider>()->size = {4, 4, 0.4f};
        wall->SetActive(true);
    }
    // The carrier is put straight into the carrying state, which spares the test a throw and a
    // catch. The manager and the player's own fields have to agree, so all three are set.
    levelManager->SwitchPlayer(carrier, true);
    carrier->m_PlayerState = ePlayerStates::CarryingBall;
    carrier->m_IsActive = true;
    StartPlaying();

    // The pointer is never released, so he keeps walking and turning instead of throwing. The 32
    // frames leave one spare after the press and 30 move steps.
    pointer->PressAt({200, 300}).MoveTo({400, 300}, 30);
    Frames(32);

    const glm::vec3 position = carrier->transform()->position();
    EXPECT_GT(std::abs(carrier->transform()->eulerAngles().y - 0.f), 1.f);
    if (param.wallAhead)
        EXPECT_NEAR(position.z, 100.f, 1e-4f);
    else
        EXPECT_GT(position.z, 101.f);
    EXPECT_EQ(StateOf(carrier), "MiddleSpeedRun");
}

INSTANTIATE_TEST_SUITE_P(Walls, CarrierWalk,
                         ::testing::Values(WalkCase{"Open", false}, WalkCase{"Wall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the start player, who stays active after his kick, a carrier goes inactive once he has
// thrown. The teammate ahead learns of the release through m_IsBallReleased and starts running.
TEST_F(PlayerControllerTest, CarrierThrowsOnReleaseAndTheWaitingTeammatesRun)
{
    BuildLine({{0, 0, 100}, {0, 0, 300}});
    PlayerController* carrier = Teammate(1);
    levelManager->SwitchPlayer(carrier, true);
    carrier->m_PlayerState = ePlayerStates::CarryingBall;
    carrier->m_IsActive = true;
    StartPlaying();

    pointer->PressAt({200, 300}).ReleaseAt({200, 300});
    Seconds(0.5f);

    EXPECT_EQ(carrier->m_PlayerState, ePlayerStates::Throwed);
    EXPECT_FALSE(carrier->m_IsActive);
    EXPECT_TRUE(ball->IsThrowed);
    EXPECT_TRUE(Teammate(2)->m_IsBallReleased);
    EXPECT_EQ(StateOf(Teammate(2)), "MiddleSpeedRun");
}

TEST_F(PlayerControllerTest, TheEnableLineClipEventShowsTheAimingLineWhichGrowsToItsFullLength)
{
    config->Player.DirectionIndicatorLength = 4;
    config->Player.IndicatorAppearSpeed = 8;
    BuildLine({{0, 0, 100}});
    PlayerController* carrier = Teammate(1);
    StartPlaying();
    Frames(10);
    EXPECT_FALSE(carrier->m_Line->enabled());

    // The test clips carry no EnableLine event, so it is handed to the receiver directly.
    carrier->m_Animator->gameObject()->GetComponent<AnimationTrigger>()->OnAnimationEvent("EnableLine");
    Seconds(1.f);

    ASSERT_TRUE(carrier->m_Line->enabled());
    const glm::vec3 tip = carrier->m_Line->GetPosition(1);
    EXPECT_GT(tip.z, 4.f);
    // At speed 8 the line needs 4 / 8 = 0.5 seconds, so one second is enough. The last step may
    // overshoot the full length by 8 * 0.02 = 0.16, which allows a tip of up to 4.16 plus
    // rounding.
    EXPECT_LE(tip.z, 4.f + 8.f * 0.02f + 1e-4f);
    EXPECT_FLOAT_EQ(tip.y, -0.3f);
}

TEST_F(PlayerControllerTest, FailureFreezesEveryPlayer)
{
    BuildLine({{0, 0, 100}});
    StartPlaying();

    gameManager->GameOver(true);

    // The loop includes index 0, so the start player must freeze along with his teammates.
    for (const auto& player : levelManager->Players)
    {
        EXPECT_FALSE(player->m_IsActive);
        EXPECT_FALSE(player->m_Animator->enabled());
    }
    EXPECT_FALSE(startPlayer->m_Line->enabled());
}

TEST_F(PlayerControllerTest, ResetPutsTheStartPlayerBackOnTheSpot)
{
    BuildLine({{0, 0, 100}});
    StartPlaying();
    pointer->PressAt({200, 300}).ReleaseAt({200, 300});
    Seconds(0.5f);
    ASSERT_EQ(startPlayer->m_PlayerState, ePlayerStates::Throwed);
    // The failure switches the animators off, so the checks below also show that the reset turns
    // the start player's back on.
    gameManager->GameOver(true);

    gameManager->ResetGame();
    Frames(2);

    EXPECT_EQ(startPlayer->m_PlayerState, ePlayerStates::FirstOne);
    EXPECT_TRUE(startPlayer->m_IsActive);
    EXPECT_TRUE(startPlayer->m_Animator->enabled());
    // He was built at the origin, yet the reset places him at local height 1.
    EXPECT_NEAR(glm::distance(startPlayer->transform()->localPosition(), glm::vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(ball->transform()->position(), startPlayer->m_BallPosition->position()), 0.f,
                1e-4f);
}

} // namespace
} // namespace gameplay_test
