#pragma once
// The one ball: held as a kinematic body, thrown with one impulse under gravity, steered by dragging,
// predicting its receiver, and deciding the end of the level when it falls out or rests too long.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Fields.h"
#include "sdk/core/Singleton.h"

#include <glm/glm.hpp>

namespace rk
{
class ParticleSystem;
class Rigidbody;
} // namespace rk

// The scene's ball.
class BallManager : public QuorvelSDKSlim::Singleton<BallManager>
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<BallManager>& f);
    // The ball's body.
    rk::Ref<rk::Rigidbody> RB;
    // Predicted arrival point, or zero when there is none.
    glm::vec3 TargetPosition{0.f};
    // The collider the prediction ray hit (a catch zone when a pass is on target), or none.
    rk::Ref<rk::Transform> TargetCollider;
    // The visible ball model, spun in flight.
    rk::Ref<rk::Transform> m_Ball;
    // Cleared on failure.
    bool m_IsActive = true;
    // Layers the prediction ray can hit.
    int Mask = ~0;
    // Burst played where the ball is caught.
    rk::Ref<rk::ParticleSystem> m_CatchParticle;
    // Trail played during flight.
    rk::Ref<rk::ParticleSystem> m_ThrowParticle;
    // Glow while held.
    rk::Ref<rk::ParticleSystem> m_Glow;
    // The ball is in flight.
    bool IsThrowed = false;
    // Last prediction hit.
    rk::RaycastHit Hit;
    // The model's Euler angles in degrees.
    glm::vec3 RotationVector{0.f};
    // World position when enabled; a reset puts the ball back here.
    glm::vec3 m_StartPosition{0.f};
    // The current steering drag has begun.
    bool m_IsFirstPositionSet = false;
    // Pointer x at the previous frame, pixels.
    float mouseXPos = 0.f;
    // The ball is in contact with something.
    bool m_TimerStarted = false;
    // Seconds of the current contact.
    float m_WaitDuration = 0.f;

    // Records the start pose and follows the game's reset, completion and failure events.
    void OnEnable() override;
    // Stops following the game's events.
    void OnDisable() override;
    // Contact timer, receiver prediction and spin while in flight.
    void Update() override;
    // Falling out of the world and steering while in flight.
    void LateUpdate() override;
    // A contact began.
    void OnCollisionEnter(const rk::Collision& i_Collision) override;
    // A contact ended.
    void OnCollisionExit(const rk::Collision& i_Collision) override;
    // The ball crossed a trigger; the finish trigger starts the end sequence.
    void OnTriggerEnter(rk::Collider* i_Other) override;

    // Throws the ball along the thrower's unit forward `Direction`.
    void ReleaseBall(glm::vec3 Direction);
    // Makes the ball a held, motionless body.
    void DeactivateBall();
    // Zero velocities, gravity off.
    void StopBallForces();
    // Forgets the current contact.
    void ResetTimerValues();

private:
    // Fails the level after too long a contact.
    void CountContactTime();
    // Casts the prediction ray along the horizontal heading.
    void PredictTarget();
    // Spins the model a fixed step.
    void Spin();
    // Completes or fails the level once the ball has fallen out of the world.
    void CheckOutOfWorld();
    // Pushes the ball sideways with the horizontal drag.
    void Steer();
    // Detaches the ball from a hand or spot.
    void Detach();
    // First reset handler: forget the contact, hold the ball.
    void GameManager_OnGameReset();
    // The level was completed: the ball is held where it is.
    void GameManager_OnLevelCompleted();
    // The level failed: the ball drops where it is.
    void GameManager_OnLevelFailed();
    // Second reset handler: back to the start position.
    void ReturnToStart();
};
