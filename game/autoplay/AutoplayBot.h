#pragma once
// A bot that plays the game through the pointer alone, as a player would: it taps through the menus
// (start, settings once per run, the rewarded claim when a video is loaded or "No Thanks" after a win,
// the revive video on a seeded share of offers, restart after a loss), drags
// sideways to turn the kicker or carrier towards the next receiver, releases to throw, drags to steer
// the ball in flight and aims the last throw at a finish target. It reads only what is on screen: the
// menus' controls and the positions of the teammates, the ball and the targets, projected with the
// main camera.

#include "game/autoplay/AutoplayStats.h"
#include "game/autoplay/BotSkill.h"
#include "game/autoplay/KeptComponents.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <random>

class EnemyController;
class ObstacleMover;
class PlayerController;
namespace rk
{
class ScriptedPointer;
}

// Drives one scripted pointer; call Tick once before every frame of the world.
class AutoplayBot
{
public:
    // A bot on `i_Pointer` that stops after `i_LevelLimit` outcomes (0: never) and aims its last throws at
    // the target worth `i_WantedMultiplier` (0: a target picked at random each level).
    AutoplayBot(rk::ScriptedPointer& i_Pointer, int i_LevelLimit, int i_WantedMultiplier = 0,
                BotSkill i_Skill = {});

    // Looks at the screen and queues this frame's pointer step.
    void Tick();
    // Levels won and lost so far.
    const AutoplayStats& Stats() const { return m_Stats; }
    // Whether the level limit has been reached and the last outcome has been shown.
    bool IsDone() const { return m_Done; }

private:
    // What the bot is doing with the current level.
    enum class Phase
    {
        // Watching the ball come to rest with the next thrower.
        Observing,
        // Holding the pointer and turning the thrower.
        Aiming,
        // Released; waiting for the ball to leave.
        Releasing,
        // The ball flies; steering it.
        InFlight,
    };

    // Waits out a full-screen advert (closing it once it has played to the end); false when none is up.
    bool WatchAdvert();
    // Answers whatever menu is open; false when none is and the level is being played.
    bool HandleMenus();
    // On the revive screen: takes the video on a seeded share of offers (when one is loaded), else declines.
    void OnReviveOffer();
    // On the welcome screen: visits the settings once per run, then taps to start.
    void OnWelcome();
    // Counts the level's outcome the first time its result screen is seen.
    void CountOutcome(bool i_Won);
    // Taps the named control when it is on screen; whether it did.
    bool TapIfVisible(const char* i_Name);
    // One frame of play.
    void Play();
    // Waits for the thrower to hold the ball still, then presses.
    void Observe(PlayerController& i_Carrier);
    // Turns the thrower until the aim line points at the target, then releases.
    void Aim(PlayerController& i_Carrier);
    // Steers the flying ball towards the target until it is close.
    void Steer();

    // Where the current throw should go: the receiver, or the chosen finish target on the last throw.
    std::optional<glm::vec3> AimTarget(PlayerController& i_Carrier) const;
    // Picks the finish target to aim at and follows its rise and swing.
    void TrackFinishTarget();
    // Picks the wanted target, else one at random; false while the level has none.
    bool ChooseFinishTarget();
    // Learns the swing's pace from the target's crossings of its middle.
    void ObserveSwing(const glm::vec3& i_Position, float i_SidewaysSpeed);
    // Where the chosen target will be when a ball thrown now arrives, once it has risen; the middle of
    // its swing until the swing's pace and the throw's speed are known.
    std::optional<glm::vec3> FinishTarget() const;
    // Screen-x error between the target and the end of the thrower's aim line, in pixels.
    std::optional<float> AimError(PlayerController& i_Carrier, const glm::vec3& i_Target) const;
    // Moves the held pointer sideways by `i_Dx` pixels; false, without moving, when the screen ends first.
    bool DragBy(float i_Dx);
    // Lifts the pointer if it is held.
    void Lift();
    // Records the ball's observed motion for this frame.
    void ObserveBall();
    // Whether an enemy is near enough the held ball to take it soon.
    bool EnemyCloseToBall();
    // Follows the ball's average speed over the current flight.
    void MeasureThrowSpeed();
    // Presses and lifts at once: a throw without aiming.
    void TapThrow();
    // Draws this throw's aiming mistake from the skill.
    void DrawAimMistake();

    rk::ScriptedPointer& m_Pointer;
    int m_LevelLimit = 0;
    int m_WantedMultiplier = 0;
    BotSkill m_Skill;
    std::mt19937 m_Random;
    // Sideways world offset this throw aims and steers at, off the real target.
    float m_AimMistake = 0.f;
    AutoplayStats m_Stats;
    bool m_Done = false;

    Phase m_Phase = Phase::Observing;
    bool m_OutcomeSeen = false;
    // Whether the open revive offer is taken; drawn when the offer is first seen.
    std::optional<bool> m_TakesRevive;
    // The settings screen was opened and closed once this run.
    bool m_SettingsVisited = false;
    // Frames to leave the pointer alone after a tap, while the menus react.
    int m_TapCooldown = 0;
    // Frames the welcome screen has been read for.
    int m_WelcomeFrames = 0;
    glm::vec2 m_PointerPosition{0.f};
    bool m_Held = false;
    int m_SteadyFrames = 0;
    int m_AimFrames = 0;
    int m_ReleaseFrames = 0;
    float m_LastYaw = 0.f;
    glm::vec3 m_BallPosition{0.f};
    glm::vec3 m_BallVelocity{0.f};
    // When the ball was last seen to move.
    float m_BallSampleTime = 0.f;
    bool m_HasBallSample = false;
    // The finish target aimed at, its last observed position and the middle of its swing.
    rk::Ref<ObstacleMover> m_Target;
    glm::vec3 m_TargetLast{0.f};
    glm::vec3 m_TargetCentre{0.f};
    int m_TargetSteadyFrames = 0;
    // The swing as seen: sideways offset from the middle and speed, the speed it left the middle with,
    // and the pace in radians per second (0 until known).
    float m_LastOffset = 0.f;
    float m_TargetSidewaysSpeed = 0.f;
    float m_MiddleSpeed = 0.f;
    float m_SwingSpeed = 0.f;
    // The ball's average speed along the ground over the last flight seen, and where and when the
    // current flight began.
    float m_ThrowSpeed = 0.f;
    glm::vec3 m_FlightFrom{0.f};
    float m_FlightStart = -1.f;
    // The level's enemies, kept between looks while the scenes stay as they were.
    KeptComponents<EnemyController> m_Enemies;
};
