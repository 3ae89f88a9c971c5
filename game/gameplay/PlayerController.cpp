/*
 * Drives one player in the passing line, from kick-off or run to catch, aim and throw. Update
 * watches for the release that throws; FixedUpdate moves the player and the ball and reads the
 * aiming drag. m_PlayerState and m_IsActive decide which branch runs: a runner goes from Jumped to
 * Catched, turns, becomes CarryingBall and active, and ends as Throwed. ThrowBall and SnapBall
 * report to the level manager, whose release and catch events set and clear m_IsBallReleased on
 * each subscribed player.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTable.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"

#include <algorithm>

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{

// Height of the band at the top of the screen in which a release does not throw.
constexpr float kTopBandPixels = 200.f;
// A carrier closer than this to his receiver hands the receiver role on.
constexpr float kReceiverSkipDistance = 50.f;
// A runner only goes for predicted points nearer than this.
constexpr float kRunRange = 50.f;
// A runner stops this close to the predicted point.
constexpr float kArriveDistance = 0.5f;
// Within this distance a runner stops running and faces the ball.
constexpr float kIdleDistance = 2.f;
// A ball farther than this above the upper mark gets no reaction.
constexpr float kJumpReach = 5.f;
// A caught ball must be this close horizontally.
constexpr float kCatchDistance = 2.5f;
// A waiting teammate turns to a resting ball farther than this.
constexpr float kFaceBallDistance = 8.f;

// Ignores height: the points (3, 10, 4) and (0, 0, 0) are 5 apart, so a ball high above a player
// still counts as close.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

void PlayerController::OnEnable()
{
    // A screen 1920 pixels high gives 1720; CheckForThrow ignores pointer positions from there up.
    m_ScreenHeight = static_cast<float>(rk::Screen::height()) - kTopBandPixels;
    const auto& gamePlay = GameConfig::Instance()->GamePlay;
    const eCharacterType skin =
        gamePlay.IsPlayerSkinRandom ? LevelManager::Instance()->SelectedPlayerSkin : gamePlay.PlayerType;
    // Chooses Hand and m_Animator first, since ResetFirstPlayer below plays a clip on the chosen
    // animator.
    ActivateSkin(static_cast<int>(skin));
    // The height ResetPosition returns to after a jump.
    m_StartHeight = transform()->position().y;
    m_PlayerState = ePlayerStates::Idle;
    // On a first enabling m_IsActive holds its serialised value, which picks the player who takes
    // the kick-off.
    if (m_IsActive)
    {
        ResetFirstPlayer();
        GameManagerBase::OnGameReset.Subscribe(this, &PlayerController::ResetFirstPlayer);
    }
    GameManagerBase::OnLevelFailed.Subscribe(this, &PlayerController::GameManager_OnLevelFailed);
    GameManagerBase::OnLevelFailedNoContinue.Subscribe(this, &PlayerController::GameManager_OnLevelFailed);
    LevelManager::OnBallRelease.Subscribe(this, &PlayerController::LevelManager_OnBallRelease);
    LevelManager::OnBallCatch.Subscribe(this, &PlayerController::LevelManager_OnBallCatch);
}

void PlayerController::OnDisable()
{
    if (m_IsFirst)
        GameManagerBase::OnGameReset.Unsubscribe(this, &PlayerController::ResetFirstPlayer);
    GameManagerBase::OnLevelFailed.Unsubscribe(this, &PlayerController::GameManager_OnLevelFailed);
    GameManagerBase::OnLevelFailedNoContinue.Unsubscribe(this, &PlayerController::GameManager_OnLevelFailed);
    LevelManager::OnBallRelease.Unsubscribe(this, &PlayerController::LevelManager_OnBallRelease);
    LevelManager::OnBallCatch.Unsubscribe(this, &PlayerController::LevelManager_OnBallCatch);
}

// The index is the eCharacterType value, so CharacterList and the configured CharacterTypes must
// follow that enum's order. Every skin goes off before one goes on, and an index outside the list
// leaves them all off, with Hand and m_Animator unchanged.
void PlayerController::ActivateSkin(int i_SkinIndex)
{
    for (const Characters& character : CharacterList)
        if (character.CharacterAnimator)
            character.CharacterAnimator->gameObject()->SetActive(false);
    if (i_SkinIndex < 0 || i_SkinIndex >= static_cast<int>(CharacterList.size()))
        return;
    const Characters& chosen = CharacterList[static_cast<std::size_t>(i_SkinIndex)];
    Hand = chosen.CharacterHand;
    m_Animator = chosen.CharacterAnimator;
    if (m_Animator)
        m_Animator->gameObject()->SetActive(true);
    if (!m_IsFirst)
    {
        const auto& types = GameConfig::Instance()->Player.CharacterTypes;
        if (i_SkinIndex < static_cast<int>(types.size()))
            transform()->SetLocalScale(
                glm::vec3(types[static_cast<std::size_t>(i_SkinIndex)].CharacterScale));
    }
}

// Brings back what a failure switched off (line, zone, animator, m_IsActive) and sets FirstOne,
// which makes FixedUpdate hold the ball on the kick-off spot again.
void PlayerController::ResetFirstPlayer()
{
    m_IsFirstPositionSet = false;
    transform()->SetLocalPosition({0.f, 1.f, 0.f});
    transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (m_Line)
        m_Line->SetEnabled(true);
    if (m_Zone)
        m_Zone->Play();
    m_IsActive = true;
    if (m_Animator)
        m_Animator->SetEnabled(true);
    m_PlayerState = ePlayerStates::FirstOne;
    Play(eAnims::Idle);
    if (m_BallPosition)
        SetLinePoint(0, {m_BallPosition->position().x, -0.5f, 2.f});
}

void PlayerController::Update()
{
    if (IsPlaying() && m_IsActive)
        CheckForThrow();
}

void PlayerController::CheckForThrow()
{
    // The start player stays active after his kick, so without this check every later release
    // would play the strike again.
    if (m_PlayerState == ePlayerStates::Throwed)
        return;
    const rk::PointerState& pointer = rk::Input::Pointer();
    if (pointer.position.y >= m_ScreenHeight)
        return;
    if (!pointer.released)
        return;
    if (m_PlayerState == ePlayerStates::FirstOne)
    {
        Play(eAnims::StrikeAction);
        if (m_Animator)
            m_Animator->SetFloat(AnimName(eAnims::StrikeSpeed), 1.f);
    }
    else
    {
        CrossFade(eAnims::Throw, 0.15f);
        // Ends this player's turn at once; the Throwed state below also keeps him from running
        // after his own ball.
        m_IsActive = false;
    }
    // The ball leaves the hand when the clip's ThrowBall event fires.
    m_PlayerState = ePlayerStates::Throwed;
}

void PlayerController::FixedUpdate()
{
    if (m_PlayerState == ePlayerStates::FirstOne)
        KeepBallOnKickOffSpot();
    CheckReceiverDistance();
    // Throwed and FirstOne skip the pass cycle, so earlier throwers do not chase the ball and the
    // start player does not run before his kick.
    if (IsPlaying() && m_PlayerState != ePlayerStates::Throwed && m_PlayerState != ePlayerStates::FirstOne)
        RunPassCycle();
    ReadAimInput();
}

void PlayerController::KeepBallOnKickOffSpot()
{
    if (m_BallPosition)
        BallManager::Instance()->transform()->SetPosition(m_BallPosition->position());
}

void PlayerController::CheckReceiverDistance()
{
    LevelManager* levelManager = LevelManager::Instance();
    PlayerController* receiver = levelManager->NextPlayer();
    // Only the line's carrier hands his receiver on; the start player stays active after his kick.
    if (!m_IsActive || levelManager->ActivePlayer() != this || !receiver || receiver == this)
        return;
    if (glm::distance(transform()->position(), receiver->transform()->position()) < kReceiverSkipDistance)
        levelManager->SwitchPlayer(this, false);
}

void PlayerController::RunPassCycle()
{
    const auto& vars = GameConfig::Instance()->Player;
    rk::Transform* ball = BallManager::Instance()->transform();
    if (m_PlayerState == ePlayerStates::Catched && Hand)
    {
        // Closes a share of the gap per physics step: at 0.2 a gap of 1 shrinks to 0.8, then to
        // 0.64. The clamp stops the ball from overshooting the hand.
        const float t = std::clamp(vars.SnapSpeed, 0.f, 1.f);
        ball->SetPosition(glm::mix(ball->position(), Hand->position(), t));
    }
    if (!m_IsActive)
    {
        if (m_IsBallReleased)
        {
            MoveToBall();
            if (m_PlayerState != ePlayerStates::Jumped &&
                glm::distance(transform()->position(), ball->position()) < vars.BallJumpRange)
                CheckIsJumpOrCatch();
        }
        else if (glm::distance(transform()->position(), ball->position()) > kFaceBallDistance)
        {
            FaceHorizontally(ball->position());
        }
    }
    GrowLine();
}

void PlayerController::GrowLine()
{
    const auto& vars = GameConfig::Instance()->Player;
    if (!m_Line || !m_Line->enabled() || m_LineLength > static_cast<float>(vars.DirectionIndicatorLength))
        return;
    m_LineLength += rk::Time::deltaTime() * static_cast<float>(vars.IndicatorAppearSpeed);
    SetLinePoint(1, {0.f, -0.3f, m_LineLength});
}

void PlayerController::ReadAimInput()
{
    const bool firstOne = m_PlayerState == ePlayerStates::FirstOne;
    // The start player may aim before play begins; a teammate needs both the ball in hand and a
    // running level.
    if (!firstOne && !(m_PlayerState == ePlayerStates::CarryingBall && IsPlaying()))
        return;
    const rk::PointerState& pointer = rk::Input::Pointer();
    if (!pointer.held)
    {
        // A new hold starts from its own first position, so a lifted finger never makes the player jump.
        m_IsFirstPositionSet = false;
        return;
    }
    // The first step of a hold only stores the pointer and starts the clip; turning begins with
    // the next step, from a known position.
    if (!m_IsFirstPositionSet)
    {
        if (!firstOne)
            CrossFade(eAnims::MiddleSpeedRun, 0.15f);
        m_MousePreviousXPos = pointer.position.x;
        m_IsFirstPositionSet = true;
        if (firstOne)
            CrossFade(eAnims::Strike, 0.1f);
        return;
    }
    if (firstOne)
    {
        FirstPlayerRotation();
        return;
    }
    PlayerRotation();
    PlayerMovement();
}

void PlayerController::FirstPlayerRotation()
{
    const float pointerX = rk::Input::Pointer().position.x;
    // The drag is scaled by the step time: 100 pixels in a 0.02 s step turn him 2 degrees.
    const float degrees = (pointerX - m_MousePreviousXPos) * rk::Time::deltaTime();
    const glm::vec3 pivot = BallManager::Instance()->transform()->position();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f));
    // Position and facing get the same turn around the ball, so the player circles it and the ball
    // keeps its place relative to him.
    transform()->SetPosition(pivot + turn * (transform()->position() - pivot));
    transform()->SetRotation(turn * transform()->rotation());
    m_MousePreviousXPos = pointerX;
}

void PlayerController::PlayerRotation()
{
    const float pointerX = rk::Input::Pointer().position.x;
    if (!m_IsRotating && m_RigidBody)
    {
        // Ten pixels make one degree, so a 50 pixel drag turns him by 5. Pitch and roll are set to
        // 0, which keeps the body upright.
        const float yaw = transform()->eulerAngles().y + (pointerX - m_MousePreviousXPos) / 10.f;
        m_RigidBody->MoveRotation(rk::Transform::EulerToQuat({0.f, yaw, 0.f}));
    }
    // Stored even when turning is blocked, so that the blocked drag is not applied in one jump
    // later.
    m_MousePreviousXPos = pointerX;
}

void PlayerController::PlayerMovement()
{
    rk::RaycastHit hit;
    const glm::vec3 forward = transform()->forward();
    // Anything on Mask within 0.25 units ahead cancels this step, so the carrier is not moved into
    // it.
    if (rk::PhysicsWorld::Of(rk::World::Current())
            .Raycast(transform()->position(), forward, hit, 0.25f, Mask))
        return;
    const float speed = m_IsCollided ? 7.f : GameConfig::Instance()->Player.PlayerMovementSpeed;
    if (m_RigidBody)
        m_RigidBody->MovePosition(transform()->position() + forward * rk::Time::deltaTime() * speed);
}

void PlayerController::MoveToBall()
{
    BallManager* ballManager = BallManager::Instance();
    // Only the teammate whose trigger the ball names as its target runs; the others keep their
    // place.
    if (!m_BallTrigger || ballManager->TargetCollider.Get() != m_BallTrigger->transform())
        return;
    const glm::vec3 position = transform()->position();
    m_DummyBallPosition = ballManager->TargetPosition;
    // Taking the player's own height makes the distance and the direction purely horizontal.
    m_DummyBallPosition.y = position.y;
    m_BallDistance = glm::distance(position, m_DummyBallPosition);
    if (m_BallDistance >= kRunRange)
        return;
    Direction = m_BallDistance > 0.f ? (m_DummyBallPosition - position) / m_BallDistance : glm::vec3(0.f);
    if (m_BallDistance > kArriveDistance && m_RigidBody)
    {
        const float speed = m_IsCollided ? 5.f : 8.f;
        m_RigidBody->MovePosition(position + Direction * rk::Time::deltaTime() * speed);
    }
    // While running he faces the predicted point; once within kIdleDistance he watches the ball
    // itself. After Jumped is set his facing is left alone.
    if (m_PlayerState != ePlayerStates::Jumped)
        FaceHorizontally(m_BallDistance > kIdleDistance ? m_DummyBallPosition
                                                        : ballManager->transform()->position());
    // m_IsIdle remembers which clip was last started, so standing within kIdleDistance does not
    // restart Idle at every step.
    if ((m_BallDistance < kIdleDistance || m_IsCollided) && !m_IsIdle)
    {
        m_IsIdle = true;
        Play(eAnims::Idle);
    }
    else if (m_BallDistance > kIdleDistance && m_IsIdle)
    {
        m_IsIdle = false;
        Play(eAnims::MiddleSpeedRun);
    }
}

void PlayerController::CheckIsJumpOrCatch()
{
    if (m_BallPositions.size() < 2 || !m_BallPositions[0] || !m_BallPositions[1])
        return;
    const float upper = m_BallPositions[0]->position().y;
    const float lower = m_BallPositions[1]->position().y;
    const float ballHeight = BallManager::Instance()->transform()->position().y;
    if (ballHeight > lower && ballHeight < upper)
    {
        CrossFade(eAnims::FootballCatchv3, 0.1f);
        m_CatchKind = PlayTally::Catch::Chest;
    }
    else if (ballHeight <= lower)
    {
        CrossFade(eAnims::FootballCatchv1, 0.1f);
        m_CatchKind = PlayTally::Catch::Low;
    }
    else if (ballHeight - upper < kJumpReach)
    {
        JumpToBall();
        m_CatchKind = PlayTally::Catch::Jump;
    }
    // Set even when the ball was too high for a clip, so no second try follows on this pass.
    m_PlayerState = ePlayerStates::Jumped;
}

void PlayerController::JumpToBall()
{
    CrossFade(eAnims::FootballCatchv2, 0.1f);
    const float ballHeight = BallManager::Instance()->transform()->position().y;
    rk::Ref<PlayerController> self = this;
    // Uses the ball's height at take-off: a ball at 5 sends the player's origin to 3.75 in 0.3 s,
    // and ResetPosition then brings him down.
    rk::TransformTweens::MoveY(transform(), ballHeight - 1.25f, 0.3f)
        .OnComplete(
            [self]
            {
                if (self)
                    self->ResetPosition();
            });
}

void PlayerController::ResetPosition()
{
    rk::TransformTweens::MoveY(transform(), m_StartHeight, 0.25f);
}

void PlayerController::SnapBall()
{
    BallManager* ballManager = BallManager::Instance();
    const float distance = HorizontalDistance(ballManager->transform()->position(), transform()->position());
    // The ball may have gone by, or already been caught, since the catch clip was chosen, so its
    // distance and m_IsBallReleased are tested again here.
    if (distance < kCatchDistance && m_IsBallReleased && m_PlayerState != ePlayerStates::Throwed)
    {
        if (m_BallTrigger)
            m_BallTrigger->SetEnabled(false);
        LevelManager* levelManager = LevelManager::Instance();
        // The order matters: ActivatePlayer reads the receiver that this switch leaves in place,
        // and the state is still Jumped while BallCatched runs, the value that keeps
        // LevelManager_OnBallCatch from starting Waving over the catch clip.
        levelManager->SwitchPlayer(this, true);
        levelManager->BallCatched();
        ballManager->DeactivateBall();
        m_PlayerState = ePlayerStates::Catched;
        PlayTally::CountCatch(m_CatchKind);
        ActivatePlayer();
    }
    // Runs on a miss too, so a player who jumped for nothing still comes down.
    ResetPosition();
}

void PlayerController::ActivatePlayer()
{
    if (m_Zone)
        m_Zone->Play();
    LevelManager* levelManager = LevelManager::Instance();
    PlayerController* receiver = levelManager->NextPlayer();
    // The last in line is his own receiver and turns to the finish instead; without a finish point
    // he keeps his heading.
    rk::Transform* target =
        (receiver && receiver != this) ? receiver->transform() : levelManager->FinishPoint.Get();
    glm::vec3 lookAt = target ? target->position() : transform()->position() + transform()->forward();
    // A level look keeps the carrier's walk on the floor when the finish stands higher or lower.
    lookAt.y = transform()->position().y;
    rk::Ref<PlayerController> self = this;
    rk::TransformTweens::LookAt(transform(), lookAt, 0.25f)
        .OnComplete(
            [self]
            {
                if (self)
                    self->RotateCompleted();
            });
}

void PlayerController::RotateCompleted()
{
    rk::Transform* ball = BallManager::Instance()->transform();
    if (Hand)
    {
        // Parented first, then zeroed: the local position counts from the hand only once the hand
        // is the parent.
        ball->SetParent(Hand.Get(), true);
        ball->SetLocalPosition(glm::vec3(0.f));
    }
    // CarryingBall lets ReadAimInput steer and m_IsActive lets CheckForThrow throw, so a catcher
    // can do neither during his turn.
    m_PlayerState = ePlayerStates::CarryingBall;
    SetLinePoint(1, {0.f, -0.5f, 0.f});
    m_IsActive = true;
    // A drag that starts before the catch clip's line event, or a catch without a catch clip, would
    // otherwise aim with no line at all.
    ActivateLine();
}

void PlayerController::ThrowBall()
{
    // The aim is spent: a thrower left showing his line reads as the one who aims next.
    if (m_Line)
        m_Line->SetEnabled(false);
    BallManager::Instance()->ReleaseBall(transform()->forward());
    LevelManager::Instance()->BallReleased();
}

void PlayerController::ActivateLine()
{
    if (m_Line)
        m_Line->SetEnabled(true);
}

void PlayerController::LevelManager_OnBallRelease()
{
    m_IsBallReleased = true;
    if (!m_IsActive && m_PlayerState != ePlayerStates::Throwed && m_PlayerState != ePlayerStates::FirstOne)
        Play(eAnims::MiddleSpeedRun);
}

void PlayerController::LevelManager_OnBallCatch()
{
    m_IsBallReleased = false;
    // The start player is still active after his kick and loses his collider here, whereas the
    // catcher becomes active only in RotateCompleted and keeps his.
    if (m_IsActive && m_Collider)
        m_Collider->SetEnabled(false);
    if (!m_IsActive && m_PlayerState != ePlayerStates::Jumped)
        Play(eAnims::Waving);
}

void PlayerController::GameManager_OnLevelFailed()
{
    if (m_Line)
        m_Line->SetEnabled(false);
    if (m_Zone)
    {
        m_Zone->Stop();
        m_Zone->Clear();
    }
    // A release no longer throws from here on; for the start player ResetFirstPlayer switches this
    // and the animator back on.
    m_IsActive = false;
    if (m_Animator)
        m_Animator->SetEnabled(false);
}

void PlayerController::OnCollisionEnter(const rk::Collision&)
{
    m_IsCollided = true;
}

void PlayerController::OnCollisionExit(const rk::Collision&)
{
    m_IsCollided = false;
}

void PlayerController::FaceHorizontally(const glm::vec3& i_Point)
{
    glm::vec3 toPoint = i_Point - transform()->position();
    toPoint.y = 0.f;
    // A point straight above or below gives no horizontal direction, and normalising it would
    // yield NaN. The limit applies to the squared length, so 1e-8 means 0.0001 units.
    if (glm::dot(toPoint, toPoint) < 1e-8f || !m_RigidBody)
        return;
    // Faces the point with a level body, so a high ball never tilts the player.
    m_RigidBody->MoveRotation(glm::quatLookAtLH(glm::normalize(toPoint), glm::vec3(0.f, 1.f, 0.f)));
}

bool PlayerController::IsPlaying() const
{
    return GameManager::Instance()->GameState == eGameState::Playing;
}

void PlayerController::Play(eAnims i_Anim)
{
    if (m_Animator)
        m_Animator->Play(AnimName(i_Anim));
}

void PlayerController::CrossFade(eAnims i_Anim, float i_Duration)
{
    if (m_Animator)
        m_Animator->CrossFade(AnimName(i_Anim), i_Duration);
}

void PlayerController::Characters::DescribeFields(rk::Fields<Characters>& f)
{
    f("CharacterHand", &Characters::CharacterHand)("CharacterAnimator", &Characters::CharacterAnimator);
}

void PlayerController::DescribeFields(rk::Fields<PlayerController>& f)
{
    f("CharacterList", &PlayerController::CharacterList)("m_IsActive", &PlayerController::m_IsActive);
    f("m_IsFirst", &PlayerController::m_IsFirst)("m_Collider", &PlayerController::m_Collider);
    f("m_Line", &PlayerController::m_Line)("m_Zone", &PlayerController::m_Zone);
    f("m_RigidBody", &PlayerController::m_RigidBody)("m_BallTrigger", &PlayerController::m_BallTrigger);
    f("m_BallPosition", &PlayerController::m_BallPosition)("Mask", &PlayerController::Mask);
    f("m_BallPositions", &PlayerController::m_BallPositions)("m_IsRotating", &PlayerController::m_IsRotating);
}

void PlayerController::SetLinePoint(int i_Index, const glm::vec3& i_Point)
{
    if (!m_Line)
        return;
    // Grows the line on demand: index 1 on a line of one point makes it two, so the point below
    // has a slot.
    if (m_Line->positionCount() <= i_Index)
        m_Line->SetPositionCount(i_Index + 1);
    m_Line->SetPosition(i_Index, i_Point);
}
