#include "game/autoplay/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/autoplay/ScreenControls.h"
#include "game/autoplay/ScreenView.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ObstacleMover.h"
#include "game/gameplay/PlayerController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Pointer height while playing: well below the top band that ignores releases.
constexpr float kPointerHeight = 300.f;
// Frames the thrower must hold the ball still before the bot starts to aim: a player's glance ahead.
constexpr int kSteadyFrames = 30;
// Frames the finish targets must rest before the bot aims the last throw.
constexpr int kTargetSteadyFrames = 12;
// Longest hold while aiming; a carrier walks while the pointer is down.
constexpr int kMaxAimFrames = 30;
// Aim error small enough to release, in pixels.
constexpr float kAimTolerance = 1.5f;
// Pixels of drag per pixel of aim error: the kicker circles slowly, a carrier turns fast.
constexpr float kKickerGain = 2.5f;
constexpr float kCarrierGain = 0.45f;
// Largest sideways drag in one frame.
constexpr float kMaxDragStep = 160.f;
// The ball counts as flying above this speed and as held below the still speed.
constexpr float kFlyingSpeed = 5.f;
constexpr float kStillSpeed = 3.f;
// The ball counts as held within this distance of the thrower.
constexpr float kHeldDistance = 2.5f;
// Steering: predicted misses below this are left alone; steering stops this close to the target.
constexpr float kSteerDeadZone = 0.5f;
constexpr float kSteerStopDistance = 8.f;
// Pixels of drag per unit of predicted miss, per frame.
constexpr float kSteerGain = 40.f;
// Pointer keeps this far from the screen's sides.
constexpr float kEdgeMargin = 40.f;
// Frames to wait for the ball to leave after a release before looking again.
constexpr int kMaxReleaseFrames = 90;
// Frames between a menu tap and the next look at the menus: the press, the release and a glance.
constexpr int kTapCooldownFrames = 20;
// Frames a player takes to read the welcome screen before tapping: enemies are placed meanwhile.
constexpr int kWelcomeFrames = 25;
// The least skilled aim misses sideways by up to this many units and glances this many frames longer.
constexpr float kWorstAimMistake = 9.f;
constexpr int kSlowestExtraFrames = 40;
// Share of revive offers the bot takes with a rewarded video.
constexpr double kReviveChance = 0.5;
// From this skill on the bot leads a swinging target instead of aiming at the middle of its swing.
constexpr float kPatientSkill = 0.75f;
// The swing's pace is read from a sample at least this far off its middle; the throw's speed from at
// least this long a flight.
constexpr float kPaceSampleOffset = 0.4f;
constexpr float kMinFlightSample = 0.3f;
// A ball that has not moved for this long has stopped (physics steps come every 0.02 s).
constexpr float kStoppedAfter = 0.05f;
// An enemy this near the held ball makes a skilled bot throw without its usual look.
constexpr float kThreatDistance = 3.f;

float Yaw(const rk::Transform& i_Transform)
{
    const glm::vec3 forward = i_Transform.forward();
    return std::atan2(forward.x, forward.z);
}

glm::vec3 Horizontal(glm::vec3 i_Vector)
{
    i_Vector.y = 0.f;
    return i_Vector;
}

} // namespace

AutoplayBot::AutoplayBot(rk::ScriptedPointer& i_Pointer, int i_LevelLimit, int i_WantedMultiplier,
                         BotSkill i_Skill)
    : m_Pointer(i_Pointer), m_LevelLimit(i_LevelLimit),
      m_WantedMultiplier(i_WantedMultiplier), m_Skill{std::clamp(i_Skill.level, 0.f, 1.f), i_Skill.seed},
      m_Random(i_Skill.seed)
{
}

void AutoplayBot::Tick()
{
    // Until the game scene has loaded there is nothing to play.
    if (m_Done || LevelManager::IsInstanceNull() || BallManager::IsInstanceNull())
        return;
    ObserveBall();
    if (m_TapCooldown > 0)
    {
        --m_TapCooldown;
        return;
    }
    if (!WatchAdvert() && !HandleMenus())
        Play();
}

bool AutoplayBot::WatchAdvert()
{
    // Nothing under a full-screen advert or its countdown can be played or tapped.
    if (ScreenControls::IsOpen("AdsInterstitialPreview/Root"))
    {
        Lift();
        return true;
    }
    if (!ScreenControls::IsOpen("Ad Veil"))
        return false;
    Lift();
    // A video is watched until its reward is granted, an interstitial until it may be closed; creatives
    // that close themselves are simply waited out.
    const rk::GameObject* countdown = ScreenControls::Visible("Ad Countdown");
    const rk::Text* text = countdown ? countdown->GetComponent<rk::Text>() : nullptr;
    const bool isOver = text && (text->GetText().empty() || text->GetText() == "Reward granted");
    if (isOver && ScreenControls::IsTappable("Ad Close"))
        TapIfVisible("Ad Close");
    return true;
}

void AutoplayBot::ObserveBall()
{
    const glm::vec3 position = BallManager::Instance()->transform()->position();
    const float now = rk::Time::time();
    // The ball moves only on frames with a physics step: a frame without one is not a stop.
    if (position != m_BallPosition || !m_HasBallSample)
    {
        const float elapsed = now - m_BallSampleTime;
        m_BallVelocity =
            m_HasBallSample && elapsed > 0.f ? (position - m_BallPosition) / elapsed : glm::vec3(0.f);
        m_BallPosition = position;
        m_BallSampleTime = now;
        m_HasBallSample = true;
    }
    else if (now - m_BallSampleTime > kStoppedAfter)
        m_BallVelocity = glm::vec3(0.f);
    if (m_Phase == Phase::InFlight)
        MeasureThrowSpeed();
}

bool AutoplayBot::HandleMenus()
{
    // The rate-us question covers every screen; a player with a level to finish answers "Later".
    if (ScreenControls::IsOpen("RateUs Later Button"))
    {
        Lift();
        TapIfVisible("RateUs Later Button");
        return true;
    }
    if (ScreenControls::IsOpen("Tap To Start"))
    {
        OnWelcome();
        return true;
    }
    if (ScreenControls::IsOpen("Claim RV Button"))
    {
        CountOutcome(true);
        if (!(ScreenControls::IsTappable("Claim RV Button") && TapIfVisible("Claim RV Button")))
            TapIfVisible("No Thanks Button");
        return true;
    }
    if (ScreenControls::IsOpen("Revive Button"))
    {
        OnReviveOffer();
        return true;
    }
    if (ScreenControls::IsOpen("Tap To Restart"))
    {
        CountOutcome(false);
        if (m_LevelLimit > 0 && m_Stats.Played() >= m_LevelLimit)
            m_Done = true;
        else
            TapIfVisible("Tap To Restart");
        return true;
    }
    return false;
}

void AutoplayBot::OnReviveOffer()
{
    Lift();
    // A player takes the video on some offers only; the choice is drawn once per offer.
    if (!m_TakesRevive)
        m_TakesRevive = std::bernoulli_distribution(kReviveChance)(m_Random);
    const bool tapped =
        (*m_TakesRevive && ScreenControls::IsTappable("Revive Button") && TapIfVisible("Revive Button")) ||
        TapIfVisible("No Thanks Button");
    if (tapped)
        m_TakesRevive.reset();
}

void AutoplayBot::OnWelcome()
{
    Lift();
    m_Phase = Phase::Observing;
    m_Target = nullptr;
    m_OutcomeSeen = false;
    // A win at the limit ends the run once its coins are in and the next level is on show.
    if (m_LevelLimit > 0 && m_Stats.Played() >= m_LevelLimit)
    {
        m_Done = true;
        return;
    }
    if (ScreenControls::IsOpen("CloseButton"))
    {
        m_SettingsVisited = TapIfVisible("CloseButton") || m_SettingsVisited;
        return;
    }
    if (!m_SettingsVisited)
    {
        TapIfVisible("SettingsButton");
        return;
    }
    if (++m_WelcomeFrames >= kWelcomeFrames && TapIfVisible("Tap To Start"))
        m_WelcomeFrames = 0;
}

void AutoplayBot::CountOutcome(bool i_Won)
{
    Lift();
    if (m_OutcomeSeen)
        return;
    m_OutcomeSeen = true;
    (i_Won ? m_Stats.won : m_Stats.lost) += 1;
}

bool AutoplayBot::TapIfVisible(const char* i_Name)
{
    const std::optional<glm::vec2> centre = ScreenControls::CentrePixel(i_Name);
    if (!centre)
        return false;
    m_Pointer.PressAt(*centre).ReleaseAt(*centre);
    m_TapCooldown = kTapCooldownFrames;
    return true;
}

void AutoplayBot::Play()
{
    LevelManager* levelManager = LevelManager::Instance();
    PlayerController* carrier = levelManager->ActivePlayer();
    if (!carrier)
        return;
    // The finish targets are watched from the moment they start to rise, as a player would.
    if (levelManager->NextPlayer() == carrier)
        TrackFinishTarget();
    switch (m_Phase)
    {
    case Phase::Observing:
        Observe(*carrier);
        break;
    case Phase::Aiming:
        Aim(*carrier);
        break;
    case Phase::Releasing:
        if (glm::length(m_BallVelocity) > kFlyingSpeed)
        {
            m_Phase = Phase::InFlight;
            m_FlightStart = -1.f;
        }
        else if (++m_ReleaseFrames > kMaxReleaseFrames)
            m_Phase = Phase::Observing;
        break;
    case Phase::InFlight:
        Steer();
        break;
    }
}

void AutoplayBot::Observe(PlayerController& i_Carrier)
{
    const float yaw = Yaw(*i_Carrier.transform());
    const bool held = glm::distance(m_BallPosition, i_Carrier.transform()->position()) < kHeldDistance &&
                      glm::length(m_BallVelocity) < kStillSpeed && std::abs(yaw - m_LastYaw) < 1e-3f;
    m_LastYaw = yaw;
    m_SteadyFrames = held ? m_SteadyFrames + 1 : 0;
    // An enemy closing in leaves no time for a long look: a player who sees it throws at once.
    const int steady = m_Skill.level >= kPatientSkill && EnemyCloseToBall() ? 1 : kSteadyFrames;
    const int reaction = steady + static_cast<int>(std::lround((1.f - m_Skill.level) * kSlowestExtraFrames));
    if (m_SteadyFrames < reaction)
        return;
    if (m_Skill.level <= 0.f)
    {
        TapThrow();
        return;
    }
    DrawAimMistake();
    const std::optional<glm::vec3> target = AimTarget(i_Carrier);
    const std::optional<float> error = target ? AimError(i_Carrier, *target) : std::nullopt;
    if (!error)
        return;
    // Start the drag on the side away from the turn, so the whole turn fits on the screen.
    const float side = *error > 0.f ? -1.f : 1.f;
    m_PointerPosition = {ScreenView::Width() * (0.5f + 0.3f * side), kPointerHeight};
    m_Pointer.PressAt(m_PointerPosition);
    m_Held = true;
    m_AimFrames = 0;
    m_Phase = Phase::Aiming;
}

void AutoplayBot::Aim(PlayerController& i_Carrier)
{
    const std::optional<glm::vec3> target = AimTarget(i_Carrier);
    const std::optional<float> error = target ? AimError(i_Carrier, *target) : std::nullopt;
    ++m_AimFrames;
    if (!error || std::abs(*error) < kAimTolerance || m_AimFrames > kMaxAimFrames)
    {
        Lift();
        m_Phase = Phase::Releasing;
        m_ReleaseFrames = 0;
        return;
    }
    const bool kicker = i_Carrier.m_PlayerState == ePlayerStates::FirstOne;
    const float gain = kicker ? kKickerGain : kCarrierGain;
    if (!DragBy(std::clamp(*error * gain, -kMaxDragStep, kMaxDragStep)))
    {
        // Out of room on the screen: throw with the aim reached so far.
        Lift();
        m_Phase = Phase::Releasing;
        m_ReleaseFrames = 0;
    }
}

void AutoplayBot::MeasureThrowSpeed()
{
    const float now = rk::Time::time();
    if (m_FlightStart < 0.f)
    {
        m_FlightStart = now;
        m_FlightFrom = m_BallPosition;
        return;
    }
    // The average over the flight so far: the ball slows as it goes, so its first speed overshoots.
    if (now - m_FlightStart > kMinFlightSample && glm::length(Horizontal(m_BallVelocity)) > kFlyingSpeed)
        m_ThrowSpeed = glm::length(Horizontal(m_BallPosition - m_FlightFrom)) / (now - m_FlightStart);
}

bool AutoplayBot::EnemyCloseToBall()
{
    for (const rk::Ref<EnemyController>& kept : m_Enemies.All())
    {
        const EnemyController* enemy = KeptComponents<EnemyController>::InPlay(kept);
        if (enemy &&
            glm::length(Horizontal(enemy->transform()->position() - m_BallPosition)) < kThreatDistance)
            return true;
    }
    return false;
}

void AutoplayBot::TapThrow()
{
    m_PointerPosition = {ScreenView::Width() * 0.5f, kPointerHeight};
    m_Pointer.PressAt(m_PointerPosition).ReleaseAt(m_PointerPosition);
    m_Phase = Phase::Releasing;
    m_ReleaseFrames = 0;
}

void AutoplayBot::DrawAimMistake()
{
    std::uniform_real_distribution<float> side(-1.f, 1.f);
    m_AimMistake = side(m_Random) * (1.f - m_Skill.level) * kWorstAimMistake;
}

void AutoplayBot::Steer()
{
    if (m_Skill.level <= 0.f)
    {
        m_Phase = Phase::Observing;
        m_SteadyFrames = 0;
        return;
    }
    PlayerController* carrier = LevelManager::Instance()->ActivePlayer();
    const std::optional<glm::vec3> target = carrier ? AimTarget(*carrier) : std::nullopt;
    const glm::vec3 velocity = Horizontal(m_BallVelocity);
    if (!target || glm::length(velocity) < kFlyingSpeed)
    {
        Lift();
        m_Phase = Phase::Observing;
        m_SteadyFrames = 0;
        return;
    }
    const glm::vec3 toTarget = Horizontal(*target - m_BallPosition);
    const glm::vec3 heading = glm::normalize(velocity);
    const float ahead = glm::dot(toTarget, heading);
    if (ahead < kSteerStopDistance)
    {
        Lift();
        return;
    }
    // Sideways miss of the straight path, measured along world x, the only axis the drag pushes on.
    const glm::vec3 miss = toTarget - heading * ahead;
    if (std::abs(miss.x) < kSteerDeadZone)
    {
        Lift();
        return;
    }
    if (!m_Held)
    {
        m_PointerPosition = {ScreenView::Width() * (miss.x > 0.f ? 0.2f : 0.8f), kPointerHeight};
        m_Pointer.PressAt(m_PointerPosition);
        m_Held = true;
        return;
    }
    // Out of room, the finger lifts and comes down again on the far side next frame.
    if (!DragBy(std::clamp(miss.x * kSteerGain * m_Skill.level, -kMaxDragStep, kMaxDragStep)))
        Lift();
}

std::optional<glm::vec3> AutoplayBot::AimTarget(PlayerController& i_Carrier) const
{
    PlayerController* receiver = LevelManager::Instance()->NextPlayer();
    const std::optional<glm::vec3> target = receiver && receiver != &i_Carrier
                                                ? std::optional(receiver->transform()->position())
                                                : FinishTarget();
    if (!target)
        return std::nullopt;
    return *target + glm::vec3(m_AimMistake, 0.f, 0.f);
}

void AutoplayBot::TrackFinishTarget()
{
    if (!m_Target && !ChooseFinishTarget())
        return;
    const glm::vec3 position = m_Target->transform()->position();
    const float dt = rk::Time::deltaTime();
    const glm::vec3 velocity = dt > 0.f ? (position - m_TargetLast) / dt : glm::vec3(0.f);
    m_TargetLast = position;
    // Only a target on show counts: hidden ones wait below their place.
    const bool shown = m_Target->m_Renderer && m_Target->m_Renderer->gameObject()->activeInHierarchy();
    m_TargetSteadyFrames = shown && std::abs(velocity.y) < 0.01f ? m_TargetSteadyFrames + 1 : 0;
    // A target starts swinging from the middle of its swing the moment it stops rising.
    if (m_TargetSteadyFrames == 1)
        m_TargetCentre = position;
    if (m_TargetSteadyFrames > 1)
        ObserveSwing(position, velocity.x);
}

bool AutoplayBot::ChooseFinishTarget()
{
    const rk::Ref<Level>& level = LevelManager::Instance()->CurrentLevel;
    if (!level)
        return false;
    std::vector<ObstacleMover*> targets;
    for (ObstacleMover* target : level->gameObject()->GetComponentsInChildren<ObstacleMover>())
    {
        if (target->m_IsLastOne)
            continue;
        if (target->m_Combo == m_WantedMultiplier)
        {
            targets = {target};
            break;
        }
        targets.push_back(target);
    }
    if (targets.empty())
        return false;
    // Without a wish, players go for different rings from level to level.
    std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
    m_Target = targets.size() == 1 ? targets.front() : targets[pick(m_Random)];
    m_TargetLast = m_Target->transform()->position();
    m_TargetSteadyFrames = 0;
    m_SwingSpeed = 0.f;
    m_MiddleSpeed = 0.f;
    return true;
}

void AutoplayBot::ObserveSwing(const glm::vec3& i_Position, float i_SidewaysSpeed)
{
    m_TargetSidewaysSpeed = i_SidewaysSpeed;
    m_LastOffset = i_Position.x - m_TargetCentre.x;
    if (m_MiddleSpeed == 0.f)
        m_MiddleSpeed = i_SidewaysSpeed;
    // A swing keeps offset^2 + (speed / pace)^2 constant; against the speed it left the middle with,
    // one sample well off the middle gives the pace.
    const float squaredSpeeds = m_MiddleSpeed * m_MiddleSpeed - i_SidewaysSpeed * i_SidewaysSpeed;
    if (std::abs(m_LastOffset) > kPaceSampleOffset && squaredSpeeds > 0.f)
        m_SwingSpeed = std::sqrt(squaredSpeeds) / std::abs(m_LastOffset);
}

std::optional<glm::vec3> AutoplayBot::FinishTarget() const
{
    if (!m_Target || m_TargetSteadyFrames < kTargetSteadyFrames)
        return std::nullopt;
    // A patient player watches half a swing to learn its pace; the others aim at its middle, and so
    // does everyone at a target that does not swing.
    const bool swings = std::abs(m_MiddleSpeed) > 0.f || std::abs(m_LastOffset) > 0.f;
    if (m_SwingSpeed <= 0.f && swings && m_Skill.level >= kPatientSkill)
        return std::nullopt;
    if (m_SwingSpeed <= 0.f || m_ThrowSpeed <= 0.f)
        return m_TargetCentre;
    // Lead the swing: where the target will be when a ball thrown now reaches its row.
    const float flight = glm::length(Horizontal(m_TargetCentre - m_BallPosition)) / m_ThrowSpeed;
    const float angle = m_SwingSpeed * flight;
    glm::vec3 lead = m_TargetCentre;
    lead.x += m_LastOffset * std::cos(angle) + m_TargetSidewaysSpeed / m_SwingSpeed * std::sin(angle);
    return lead;
}

std::optional<float> AutoplayBot::AimError(PlayerController& i_Carrier, const glm::vec3& i_Target) const
{
    // The aim line runs from the ball along the thrower's heading; its far end is compared with the
    // target at the target's own distance.
    const glm::vec3 forward = glm::normalize(Horizontal(i_Carrier.transform()->forward()));
    const float distance = glm::length(Horizontal(i_Target - m_BallPosition));
    glm::vec3 aimEnd = m_BallPosition + forward * distance;
    aimEnd.y = i_Target.y;
    const ScreenView view;
    const std::optional<glm::vec2> target = view.Project(i_Target);
    const std::optional<glm::vec2> aim = view.Project(aimEnd);
    if (!target || !aim)
        return std::nullopt;
    return target->x - aim->x;
}

bool AutoplayBot::DragBy(float i_Dx)
{
    const float x = m_PointerPosition.x + i_Dx;
    if (x < kEdgeMargin || x > ScreenView::Width() - kEdgeMargin)
        return false;
    m_PointerPosition.x = x;
    m_Pointer.MoveTo(m_PointerPosition);
    return true;
}

void AutoplayBot::Lift()
{
    if (!m_Held)
        return;
    m_Pointer.ReleaseAt(m_PointerPosition);
    m_Held = false;
}
