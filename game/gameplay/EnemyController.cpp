/*
 * Runs one enemy from idle through chase to jump, driven by its horizontal distance to the ball.
 * Update measures that distance each frame while the level is being played, then turns and moves
 * the enemy inside the trigger range and reacts once inside the jump range. The release and catch
 * events decide whether that reaction is a jump at a carried ball or just a vibration for a flying
 * one. Touching the ball is handled apart from the chase, through the trigger callbacks, and ends
 * the level. The one-shot flags last until the enemy is enabled again.
 */
#include "game/gameplay/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTable.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayTally.h"
#include "game/gameplay/eAnims.h"
#include "game/gameplay/eTags.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/Managers.h"

#include <algorithm>

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

namespace
{

// Length of the probe ray that stops a chase in front of an obstacle.
constexpr float kBlockingDistance = 3.f;
// Seconds of the cross-fades into running and jumping.
constexpr float kCrossFadeSeconds = 0.1f;

} // namespace

const EnemyVariablesEditor& EnemyController::m_EnemyVars()
{
    return GameConfig::Instance()->Enemy;
}

void EnemyController::OnEnable()
{
    LevelManager::OnBallRelease.Subscribe(this, &EnemyController::LevelManager_OnBallRelease);
    LevelManager::OnBallCatch.Subscribe(this, &EnemyController::LevelManager_OnBallCatch);
    GameManager::OnLevelFailed.Subscribe(this, &EnemyController::DeactivateEnemy);
    GameManager::OnLevelFailedNoContinue.Subscribe(this, &EnemyController::DeactivateEnemy);
    ActivateEnemy();
}

void EnemyController::OnDisable()
{
    LevelManager::OnBallRelease.Unsubscribe(this, &EnemyController::LevelManager_OnBallRelease);
    LevelManager::OnBallCatch.Unsubscribe(this, &EnemyController::LevelManager_OnBallCatch);
    GameManager::OnLevelFailed.Unsubscribe(this, &EnemyController::DeactivateEnemy);
    GameManager::OnLevelFailedNoContinue.Unsubscribe(this, &EnemyController::DeactivateEnemy);
}

void EnemyController::ActivateEnemy()
{
    // The floor segment places the pooled object at its spot afterwards.
    transform()->SetLocalPosition(glm::vec3(0.f));
    transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Undoes DeactivateEnemy, which may have left the animator and trigger off; the animator is on
    // again before Play is called on it below.
    if (m_Animator)
        m_Animator->SetEnabled(true);
    if (m_Collider)
        m_Collider->SetEnabled(true);
    m_IsHapticActivated = false;
    m_IsChasing = false;
    m_Jump = false;
    if (m_Animator)
        m_Animator->Play(AnimName(eAnims::Idlev2));
}

void EnemyController::DeactivateEnemy()
{
    if (m_Animator)
        m_Animator->SetEnabled(false);
    if (m_Collider)
        m_Collider->SetEnabled(false);
}

void EnemyController::ActivateChase()
{
    // RunForward adds its steps to this stored position, so it must start at the enemy's present
    // place; a value left from an earlier chase would make the enemy leap there.
    m_PositionVector3 = transform()->position();
    m_IsChasing = true;
    if (m_Animator)
        m_Animator->CrossFade(AnimName(eAnims::MiddleSpeedRunv3), kCrossFadeSeconds);
}

void EnemyController::LevelManager_OnBallRelease()
{
    m_IsBallReleased = true;
}

void EnemyController::LevelManager_OnBallCatch()
{
    m_IsBallReleased = false;
}

bool EnemyController::IsPlaying()
{
    return GameManager::Instance()->GameState == eGameState::Playing;
}

void EnemyController::Update()
{
    if (!IsPlaying() || LevelManager::Instance()->EndSequenceStarted)
        return;
    const glm::vec3 ball = BallManager::Instance()->transform()->position();
    const glm::vec3 own = transform()->position();
    // Heights are dropped so that a high ball still counts as near: a ball at (3, 5, 4) and an
    // enemy at (0, 1, 0) are 5 apart, not about 6.4.
    m_BallPosition = glm::vec3(ball.x, 0.f, ball.z);
    m_BallDistance = glm::distance(glm::vec3(own.x, 0.f, own.z), m_BallPosition);

    const EnemyVariablesEditor& vars = m_EnemyVars();
    if (m_BallDistance < vars.EnemyTriggerRange)
        Chase(ball);
    // Tested after the chase, so when both ranges are entered in one frame the jump cross-fade is
    // requested last and follows the run's.
    if (m_BallDistance < vars.EnemyJumpRange)
        ReactToCloseBall();
}

void EnemyController::Chase(const glm::vec3& i_Ball)
{
    if (!m_IsChasing)
        ActivateChase();
    // A jumping enemy keeps its heading and only runs on.
    if (!m_Jump)
        TurnTowards(i_Ball);
    RunForward();
}

void EnemyController::TurnTowards(const glm::vec3& i_Ball)
{
    const glm::vec3 own = transform()->position();
    const glm::vec3 direction = glm::vec3(i_Ball.x, own.y, i_Ball.z) - own;
    // A ball straight above or below leaves no horizontal direction, and normalising a zero vector
    // would give an invalid rotation; the enemy keeps its heading.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    m_TargetRotation = LookRotation(direction);
    // The share of the remaining turn made this frame: 0.02 s at speed 5 gives 0.1. The clamp
    // keeps a long frame from turning past the ball.
    const float factor = std::clamp(rk::Time::deltaTime() * m_EnemyVars().EnemyRotationSpeed, 0.f, 1.f);
    transform()->SetRotation(Nlerp(transform()->rotation(), m_TargetRotation, factor));
}

void EnemyController::RunForward()
{
    const glm::vec3 forward = transform()->forward();
    // A blocked enemy skips the step but stays in the chase, so it runs on as soon as the ray is
    // clear.
    if (rk::Physics::Raycast(transform()->position(), forward, kBlockingDistance, Mask))
        return;
    // The step builds on the stored position and not on the transform, so progress does not depend
    // on when the body carries out its move.
    m_PositionVector3 += forward * rk::Time::deltaTime() * m_EnemyVars().EnemyMovementSpeed;
    if (m_Rigidbody)
        m_Rigidbody->MovePosition(m_PositionVector3);
    else
        transform()->SetPosition(m_PositionVector3);
}

void EnemyController::ReactToCloseBall()
{
    const services::HapticPattern pattern = GameConfig::Instance()->Haptics.EnemyJump;
    // Each branch has its own flag, so an enemy that has jumped at a carried ball can still
    // vibrate once when a thrown one passes.
    if (!m_IsBallReleased)
    {
        if (m_Jump)
            return;
        PlayHaptic(pattern);
        m_Jump = true;
        PlayTally::CountEnemyJump();
        if (m_Animator)
            m_Animator->CrossFade(AnimName(eAnims::JumpOver), kCrossFadeSeconds);
        return;
    }
    if (m_IsHapticActivated)
        return;
    PlayHaptic(pattern);
    m_IsHapticActivated = true;
}

void EnemyController::OnTriggerEnter(rk::Collider* i_Other)
{
    TryTakeBall(i_Other);
}

// Entering is reported once, possibly while the ball is not yet available to enemies; checking
// again during the stay catches the moment it becomes so.
void EnemyController::OnTriggerStay(rk::Collider* i_Other)
{
    TryTakeBall(i_Other);
}

void EnemyController::TryTakeBall(const rk::Collider* i_Other)
{
    if (!i_Other || !i_Other->CompareTag(TagName(eTags::Ball)) || !IsPlaying())
        return;
    const LevelManager* level = LevelManager::Instance();
    // Past the finish trigger the ball is no longer the enemies' business.
    if (!level->IsBallAvailableForEnemy || level->EndSequenceStarted)
        return;
    GameManager::Instance()->GameOver(true);
}

void EnemyController::PlayHaptic(services::HapticPattern i_Pattern)
{
    // Asking the holder for its instance would create an empty one; without a holder nothing vibrates.
    if (QuorvelSDKSlim::Managers::IsInstanceNull())
        return;
    rk::GameObject* holder = QuorvelSDKSlim::Managers::Instance()->gameObject();
    if (auto* haptics = holder->GetComponentInChildren<QuorvelSDKSlim::HapticManager>(true))
        haptics->Haptic(i_Pattern, false, true);
}

glm::quat EnemyController::LookRotation(const glm::vec3& i_Direction)
{
    const glm::vec3 forward = glm::normalize(i_Direction);
    glm::vec3 right = glm::cross(glm::vec3(0.f, 1.f, 0.f), forward);
    // A vertical direction is parallel to world up and makes the cross product zero, so the world
    // x axis serves as right.
    if (glm::dot(right, right) < 1e-12f)
        right = glm::vec3(1.f, 0.f, 0.f);
    right = glm::normalize(right);
    // The columns are right, up and forward. For forward (1, 0, 0), right is (0, 0, -1) and up
    // comes out as (0, 1, 0).
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

glm::quat EnemyController::Nlerp(const glm::quat& i_From, const glm::quat& i_To, float i_Factor)
{
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product avoids turning the long way round. Blending shortens the result, hence the
    // normalising below.
    const glm::quat to = glm::dot(i_From, i_To) < 0.f ? -i_To : i_To;
    return glm::normalize(i_From * (1.f - i_Factor) + to * i_Factor);
}

void EnemyController::DescribeFields(rk::Fields<EnemyController>& f)
{
    f("m_Rigidbody", &EnemyController::m_Rigidbody)("m_Animator", &EnemyController::m_Animator)(
        "m_Collider", &EnemyController::m_Collider)("Mask", &EnemyController::Mask);
}
