#pragma once
// An enemy on a floor segment: turns towards a nearby ball, runs at it, jumps at a carried ball, and
// fails the level when it touches a ball that is available to enemies.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "services/haptics/HapticPattern.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class EnemyVariablesEditor;
namespace rk
{
class Animator;
class BoxCollider;
class Collider;
class Rigidbody;
} // namespace rk

// The behaviour of one pooled enemy.
class EnemyController : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<EnemyController>& f);

    // Moved kinematically along the chase.
    rk::Ref<rk::Rigidbody> m_Rigidbody;
    // Plays the idle, run and jump states.
    rk::Ref<rk::Animator> m_Animator;
    // The trigger that can touch the ball.
    rk::Ref<rk::BoxCollider> m_Collider;
    // Layers that block the chase.
    int Mask = 0;

    // A ball is in flight.
    bool m_IsBallReleased = false;
    // The ball's position with height 0.
    glm::vec3 m_BallPosition{0.f};
    // The chase position, advanced each frame and kept apart from the body.
    glm::vec3 m_PositionVector3{0.f};
    // Horizontal distance to the ball.
    float m_BallDistance = 0.f;
    // The chase has started.
    bool m_IsChasing = false;
    // The enemy has jumped.
    bool m_Jump = false;
    // The fly-by haptic was played.
    bool m_IsHapticActivated = false;
    // The rotation that faces the ball.
    glm::quat m_TargetRotation{1.f, 0.f, 0.f, 0.f};

    // The enemy group of the configuration.
    static const EnemyVariablesEditor& m_EnemyVars();

    // Follows the ball and failure events, then stands idle at its pool spot.
    void OnEnable() override;
    // Stops following the events.
    void OnDisable() override;
    // Chases and jumps while the level is being played.
    void Update() override;
    // A ball entering the trigger may be taken.
    void OnTriggerEnter(rk::Collider* i_Other) override;
    // A ball staying in the trigger may be taken.
    void OnTriggerStay(rk::Collider* i_Other) override;

    // Idle at the local origin, animator and trigger on, every chase flag cleared.
    void ActivateEnemy();
    // Freezes the pose and switches the trigger off.
    void DeactivateEnemy();
    // Starts running from where the enemy stands.
    void ActivateChase();

private:
    // A ball was thrown.
    void LevelManager_OnBallRelease();
    // A ball was caught.
    void LevelManager_OnBallCatch();
    // Whether the game state is Playing.
    static bool IsPlaying();
    // Turns towards and runs at the ball within trigger range.
    void Chase(const glm::vec3& i_Ball);
    // Turns part of the way towards the ball, taken at the enemy's own height.
    void TurnTowards(const glm::vec3& i_Ball);
    // Moves the chase position forward unless something on Mask lies just ahead.
    void RunForward();
    // Jumps at a carried ball, or vibrates once for a ball flying past.
    void ReactToCloseBall();
    // Fails the level when `i_Other` is the ball and enemies may take it.
    void TryTakeBall(const rk::Collider* i_Other);
    // Plays a configuration haptic through the managers' haptic manager, when there is one.
    static void PlayHaptic(services::HapticPattern i_Pattern);
    // The rotation whose forward axis points along `i_Direction`, keeping world up up.
    static glm::quat LookRotation(const glm::vec3& i_Direction);
    // Normalised linear interpolation along the shorter arc.
    static glm::quat Nlerp(const glm::quat& i_From, const glm::quat& i_To, float i_Factor);
};
