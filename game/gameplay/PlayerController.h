#pragma once
// One teammate: the start player who kicks off, a receiver who runs to the ball and catches it,
// and the carrier who aims by dragging, walks forward and throws on release.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "game/gameplay/PlayTally.h"
#include "game/gameplay/eAnims.h"
#include "game/gameplay/ePlayerStates.h"

#include <glm/glm.hpp>

#include <vector>

namespace rk
{
class Animator;
class BoxCollider;
class Collider;
class LineRenderer;
class ParticleSystem;
class Rigidbody;
} // namespace rk

// Drives one teammate through the pass cycle.
class PlayerController : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<PlayerController>& f);
    // One skin: its animated model and the hand that holds the ball.
    struct Characters
    {
        // The hand that holds the ball in this skin.
        rk::Ref<rk::Transform> CharacterHand;
        // The skin's animated model.
        rk::Ref<rk::Animator> CharacterAnimator;

        // The serialised fields, in file order.
        static void DescribeFields(rk::Fields<Characters>& f);
    };

    // One entry per skin, indexed by the skin's value.
    std::vector<Characters> CharacterList;
    // Set by the level manager when this player becomes the receiver; never cleared.
    bool IsNextPlayer = false;
    // The active skin's hand.
    rk::Ref<rk::Transform> Hand;
    // Where the pass cycle stands.
    ePlayerStates m_PlayerState = ePlayerStates::Idle;
    // The catch chosen for the approaching ball, counted once the ball is caught.
    PlayTally::Catch m_CatchKind = PlayTally::Catch::Chest;
    // This player carries the ball (or is the start player).
    bool m_IsActive = false;
    // This is the scene's start player: keeps its own scale and its reset subscription.
    bool m_IsFirst = false;
    // The active skin's animator.
    rk::Ref<rk::Animator> m_Animator;
    // The body collider.
    rk::Ref<rk::BoxCollider> m_Collider;
    // The aiming line.
    rk::Ref<rk::LineRenderer> m_Line;
    // The ring that marks the active player.
    rk::Ref<rk::ParticleSystem> m_Zone;
    // The kinematic body the player moves with.
    rk::Ref<rk::Rigidbody> m_RigidBody;
    // The catch zone.
    rk::Ref<rk::Collider> m_BallTrigger;
    // Where the ball rests before the kick-off (start player).
    rk::Ref<rk::Transform> m_BallPosition;
    // Layers that block the carrier's walk.
    int Mask = 0;
    // Two height marks: entry 0 the upper one, entry 1 the lower one.
    std::vector<rk::Ref<rk::Transform>> m_BallPositions;
    // Pointer x of the previous physics step.
    float m_MousePreviousXPos = 0.f;
    // Current length of the aiming line.
    float m_LineLength = 0.f;
    // World height when enabled.
    float m_StartHeight = 0.f;
    // Unit direction to the ball's predicted landing point.
    glm::vec3 Direction{0.f};
    // The predicted landing point at the player's own height.
    glm::vec3 m_DummyBallPosition{0.f};
    // Distance to that point.
    float m_BallDistance = 0.f;
    // The current drag has been started.
    bool m_IsFirstPositionSet = false;
    // The runner stopped near the landing point.
    bool m_IsIdle = false;
    // A ball is in flight.
    bool m_IsBallReleased = false;
    // The body touches another collider.
    bool m_IsCollided = false;
    // While false the carrier may turn.
    bool m_IsRotating = false;
    // Screen height minus the top band that ignores the pointer.
    float m_ScreenHeight = 0.f;

    // Dresses the player, records his height and follows the ball and failure events.
    void OnEnable() override;
    // Stops following the events.
    void OnDisable() override;
    // Checks for the release that throws.
    void Update() override;
    // Runs the pass cycle: kick-off spot, receiver change, running, catching, aiming.
    void FixedUpdate() override;
    // The body touched something.
    void OnCollisionEnter(const rk::Collision& i_Collision) override;
    // The body stopped touching something.
    void OnCollisionExit(const rk::Collision& i_Collision) override;

    // Shows skin `i_SkinIndex` only and takes its hand and animator.
    void ActivateSkin(int i_SkinIndex);
    // Puts the start player back on the kick-off spot, ready to aim.
    void ResetFirstPlayer();
    // The ball entered the catch zone: catch it when it is close enough.
    void SnapBall();
    // Animation event: the ball leaves the hand along the player's forward direction.
    void ThrowBall();
    // Animation event: shows the aiming line.
    void ActivateLine();

    // A throw happened: waiting teammates start running.
    void LevelManager_OnBallRelease();
    // A catch happened: the carrier's body stops colliding, the others wave.
    void LevelManager_OnBallCatch();
    // The level failed: everything freezes.
    void GameManager_OnLevelFailed();

private:
    // The release that starts the throw or kick clip.
    void CheckForThrow();
    // Holds the ball on the kick-off spot before the kick.
    void KeepBallOnKickOffSpot();
    // The carrier close to his receiver hands the receiver role on.
    void CheckReceiverDistance();
    // Pulling a caught ball in, running to a flying ball, growing the line.
    void RunPassCycle();
    // Grows the aiming line up to its full length.
    void GrowLine();
    // Turning and walking while the pointer is held.
    void ReadAimInput();
    // Circles the start player around the ball.
    void FirstPlayerRotation();
    // Turns the carrier on the spot.
    void PlayerRotation();
    // Walks the carrier forward unless a wall is right in front.
    void PlayerMovement();
    // Runs towards the ball's predicted point when it is meant for this player.
    void MoveToBall();
    // Picks a low, chest or jumping catch for the approaching ball.
    void CheckIsJumpOrCatch();
    // Jumps up towards a high ball.
    void JumpToBall();
    // Returns to the height the player started at.
    void ResetPosition();
    // The catcher becomes the carrier and turns to his receiver or the finish.
    void ActivatePlayer();
    // The turn ended: the ball sits in the hand and aiming may start.
    void RotateCompleted();
    // Turns the body about the vertical axis towards `i_Point`.
    void FaceHorizontally(const glm::vec3& i_Point);
    // Plays animator state `i_Anim`.
    void Play(eAnims i_Anim);
    // Cross-fades into animator state `i_Anim`.
    void CrossFade(eAnims i_Anim, float i_Duration);
    // Whether the game state is Playing.
    bool IsPlaying() const;
    // Sets point `i_Index` of the aiming line, growing the line when needed.
    void SetLinePoint(int i_Index, const glm::vec3& i_Point);
};
