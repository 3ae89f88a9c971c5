/*
 * Runs the ball from throw to catch, win or loss. ReleaseBall frees it from its parent, pushes it
 * and sets IsThrowed, the flag that gates both frame callbacks. While it is set, Update counts
 * contact time, predicts the receiver and spins the model, and LateUpdate checks for a fall out of
 * the world and then steers. DeactivateBall ends a flight by freezing the body, while a loss
 * leaves the body free to drop. Calls to the game manager can come back through the subscribed
 * handlers and clear IsThrowed, so the flag is tested again after such steps.
 */
#include "game/gameplay/BallManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTable.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/eTags.h"

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{

// Impulse given to every throw, so all throws leave at the same speed.
constexpr float kThrowImpulse = 60.f;
// Upward bias added to the thrower's forward direction.
constexpr float kThrowLift = 0.15f;
// Seconds of unbroken contact after which the level fails.
constexpr float kMaxContactSeconds = 3.f;
// Reach of the receiver prediction ray.
constexpr float kPredictionRange = 250.f;
// Degrees the model spins about x every rendered frame in flight.
constexpr float kSpinPerFrame = 25.f;
// Below this height the ball has left the world.
constexpr float kOutOfWorldHeight = -4.f;

} // namespace

void BallManager::OnEnable()
{
    // The place the ball is in when enabled becomes the one ReturnToStart restores.
    m_StartPosition = transform()->position();
    RotationVector = m_Ball ? m_Ball->eulerAngles() : transform()->eulerAngles();
    GameManagerBase::OnGameReset.Subscribe(this, &BallManager::GameManager_OnGameReset);
    GameManagerBase::OnLevelCompleted.Subscribe(this, &BallManager::GameManager_OnLevelCompleted);
    GameManagerBase::OnLevelFailed.Subscribe(this, &BallManager::GameManager_OnLevelFailed);
    GameManagerBase::OnLevelFailedNoContinue.Subscribe(this, &BallManager::GameManager_OnLevelFailed);
    GameManagerBase::OnGameReset.Subscribe(this, &BallManager::ReturnToStart);
}

void BallManager::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &BallManager::GameManager_OnGameReset);
    GameManagerBase::OnLevelCompleted.Unsubscribe(this, &BallManager::GameManager_OnLevelCompleted);
    GameManagerBase::OnLevelFailed.Unsubscribe(this, &BallManager::GameManager_OnLevelFailed);
    GameManagerBase::OnLevelFailedNoContinue.Unsubscribe(this, &BallManager::GameManager_OnLevelFailed);
    GameManagerBase::OnGameReset.Unsubscribe(this, &BallManager::ReturnToStart);
}

// Undoes what DeactivateBall left behind: a kinematic body without gravity.
void BallManager::ReleaseBall(glm::vec3 Direction)
{
    Detach();
    if (RB)
    {
        RB->SetIsKinematic(false);
        // The lift is added before scaling, so a Direction of (0, 0, 1) gives an impulse of (0, 9,
        // 60).
        RB->AddForce((Direction + glm::vec3(0.f, kThrowLift, 0.f)) * kThrowImpulse, rk::ForceMode::Impulse);
        RB->SetUseGravity(true);
    }
    // Spin writes absolute angles, so it has to start from the model's present pose; otherwise the
    // model would jump back to where the last flight ended.
    if (m_Ball)
        RotationVector = m_Ball->eulerAngles();
    if (m_ThrowParticle)
    {
        m_ThrowParticle->Clear();
        m_ThrowParticle->Play();
    }
    IsThrowed = true;
}

void BallManager::DeactivateBall()
{
    if (RB)
        RB->SetIsKinematic(true);
    // Forgets the pointer baseline, so the next flight does not steer by a drag from this one.
    m_IsFirstPositionSet = false;
    IsThrowed = false;
    if (m_ThrowParticle)
        m_ThrowParticle->Stop();
    if (m_Glow)
        m_Glow->Play();
    if (m_CatchParticle)
    {
        m_CatchParticle->transform()->SetPosition(transform()->position());
        m_CatchParticle->Play();
    }
    StopBallForces();
}

void BallManager::StopBallForces()
{
    if (!RB)
        return;
    RB->SetVelocity(glm::vec3(0.f));
    RB->SetAngularVelocity(glm::vec3(0.f));
    RB->SetUseGravity(false);
}

void BallManager::ResetTimerValues()
{
    m_WaitDuration = 0.f;
    m_TimerStarted = false;
}

void BallManager::Update()
{
    if (!IsThrowed)
        return;
    CountContactTime();
    // The failure handler clears IsThrowed, so a failed ball neither predicts nor spins on.
    if (!IsThrowed)
        return;
    PredictTarget();
    Spin();
}

void BallManager::CountContactTime()
{
    if (!m_TimerStarted)
        return;
    // Time adds up only between a collision's start and its end: two touches of 2 seconds each do
    // not fail the level, since OnCollisionExit returns the count to zero.
    m_WaitDuration += rk::Time::deltaTime();
    // Failing is the game manager's transition from Playing only; its failure handler stops the count.
    GameManager* gameManager = GameManager::Instance();
    if (m_WaitDuration > kMaxContactSeconds && gameManager->GameState == eGameState::Playing)
        gameManager->GameOver(true);
}

void BallManager::PredictTarget()
{
    glm::vec3 heading = RB ? RB->velocity() : glm::vec3(0.f);
    const float speed = glm::length(heading);
    // A ball at rest has no direction, and dividing by its zero speed would give NaN.
    heading = speed > 0.f ? heading / speed : glm::vec3(0.f);
    // Flattening comes after normalising, so the ray runs level from the ball's height: velocity
    // (0, 3, 4) becomes (0, 0.6, 0.8) and then (0, 0, 0.8). Purely vertical flight leaves nothing,
    // and the cast is skipped.
    heading.y = 0.f;
    const bool found = glm::dot(heading, heading) > 0.f &&
                       rk::PhysicsWorld::Of(rk::World::Current())
                           .Raycast(transform()->position(), heading, Hit, kPredictionRange, Mask);
    if (found)
    {
        TargetPosition = Hit.point;
        TargetCollider = Hit.collider ? Hit.collider->transform() : nullptr;
    }
    else
    {
        // Clearing both keeps last frame's receiver from lingering after a miss.
        TargetCollider = nullptr;
        TargetPosition = glm::vec3(0.f);
    }
}

void BallManager::Spin()
{
    RotationVector.x += kSpinPerFrame;
    if (m_Ball)
        m_Ball->SetEulerAngles(RotationVector);
}

void BallManager::LateUpdate()
{
    if (!IsThrowed)
        return;
    CheckOutOfWorld();
    // CheckOutOfWorld may just have deactivated the ball, which must then get no more steering
    // force.
    if (IsThrowed)
        Steer();
}

void BallManager::CheckOutOfWorld()
{
    // A height of exactly -4 is still in play.
    if (transform()->position().y >= kOutOfWorldHeight)
        return;
    GameManager* gameManager = GameManager::Instance();
    if (gameManager->GameState == eGameState::Playing)
    {
        // Dropping out of the world is also how a level is won: once the finish trigger has been
        // entered, the fall counts as completion instead of a loss.
        if (LevelManager::Instance()->EndSequenceStarted)
            gameManager->LevelCompleted();
        else
            gameManager->GameOver(true);
    }
    // Runs in every game state; clearing IsThrowed keeps this check from firing again next frame.
    DeactivateBall();
}

void BallManager::Steer()
{
    const rk::PointerState& pointer = rk::Input::Pointer();
    if (!pointer.held)
    {
        // Dropping the baseline makes the first held frame of a new drag only record its position,
        // so a finger landing elsewhere does not jerk the ball.
        m_IsFirstPositionSet = false;
        return;
    }
    if (m_IsFirstPositionSet && RB)
    {
        const float deltaX = pointer.position.x - mouseXPos;
        if (deltaX != 0.f)
        {
            // With BallSteerSpeed 2, a pointer moving from x 300 to 290 gives deltaX -10 and a
            // force of -20 along x.
            const float side = deltaX > 0.f ? 1.f : -1.f;
            RB->AddForce(
                glm::vec3(side * std::abs(deltaX) * GameConfig::Instance()->Player.BallSteerSpeed, 0.f, 0.f),
                rk::ForceMode::Force);
        }
    }
    m_IsFirstPositionSet = true;
    // Updated on each held frame, so the force follows movement since the previous one and a still
    // finger adds none.
    mouseXPos = pointer.position.x;
}

void BallManager::OnCollisionEnter(const rk::Collision&)
{
    m_TimerStarted = true;
}

void BallManager::OnCollisionExit(const rk::Collision&)
{
    ResetTimerValues();
}

void BallManager::OnTriggerEnter(rk::Collider* i_Other)
{
    // Only marks the end sequence; the level completes later, in CheckOutOfWorld.
    if (i_Other && i_Other->CompareTag(TagName(eTags::Finish)))
        LevelManager::Instance()->EndSequenceStarted = true;
}

void BallManager::Detach()
{
    if (transform()->parent())
        transform()->SetParent(nullptr, true);
}

void BallManager::GameManager_OnGameReset()
{
    // DeactivateBall leaves the contact timer alone, so it is cleared separately.
    ResetTimerValues();
    DeactivateBall();
}

void BallManager::GameManager_OnLevelCompleted()
{
    Detach();
    DeactivateBall();
}

void BallManager::GameManager_OnLevelFailed()
{
    Detach();
    m_IsActive = false;
    if (RB)
        RB->SetIsKinematic(false);
    m_IsFirstPositionSet = false;
    IsThrowed = false;
    // Has to precede the gravity call below, because it switches gravity off.
    StopBallForces();
    // Freed from the hand and the steering, the ball must fall where it is rather than hang in the air.
    if (RB)
        RB->SetUseGravity(true);
}

void BallManager::ReturnToStart()
{
    Detach();
    transform()->SetPosition(m_StartPosition);
}

void BallManager::DescribeFields(rk::Fields<BallManager>& f)
{
    Singleton<BallManager>::DescribeFields(f);
    f("RB", &BallManager::RB)("m_Ball", &BallManager::m_Ball)("Mask", &BallManager::Mask);
    f("m_CatchParticle", &BallManager::m_CatchParticle)("m_ThrowParticle", &BallManager::m_ThrowParticle);
    f("m_Glow", &BallManager::m_Glow);
}
