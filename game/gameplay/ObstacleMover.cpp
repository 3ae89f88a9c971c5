/*
 * Runs one target of the finish row from hidden to hit. Enabling records the raised position and
 * the shards' poses, colours the target and lowers it; the last-player event raises it after a
 * delay set by its index, and the end of that rise starts a sideways sine swing in Update. The
 * ball's contact during play hides the target, frees the shards, stores the multiplier and
 * completes the level. A last piece skips the set-up and the shards but still awards its
 * multiplier.
 */
#include "game/gameplay/ObstacleMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldTable.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/eTags.h"

#include <algorithm>
#include <cmath>

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

namespace
{

// Impulse that throws each shard away from the ball.
constexpr float kShardImpulse = 5.f;

} // namespace

const ComboCirclesVariablesEditor& ObstacleMover::m_Parameters()
{
    return GameConfig::Instance()->ComboCircles;
}

void ObstacleMover::OnEnable()
{
    // The last piece never subscribes, so it neither hides nor rises, yet OnTriggerEnter still
    // serves it.
    if (m_IsLastOne)
        return;
    SetDestructableTransformValues();
    // Read before ResetTransform lowers the target; taken afterwards, it would make the rise end
    // at the hidden height.
    m_StartPosition = transform()->position();
    const auto& colors = m_Parameters().ComboColors;
    if (m_Renderer && m_Index >= 0 && static_cast<std::size_t>(m_Index) < colors.size())
        m_Renderer->SetColor(colors[static_cast<std::size_t>(m_Index)]);
    // Comes after the colouring, because the shards copy the colour m_Renderer has at this moment.
    ResetTransform();
    LevelManager::OnLastPlayer.Subscribe(this, &ObstacleMover::LevelManager_OnLastPlayer);
    GameManager::OnGameReset.Subscribe(this, &ObstacleMover::ResetTransform);
}

void ObstacleMover::OnDisable()
{
    LevelManager::OnLastPlayer.Unsubscribe(this, &ObstacleMover::LevelManager_OnLastPlayer);
    GameManager::OnGameReset.Unsubscribe(this, &ObstacleMover::ResetTransform);
}

std::size_t ObstacleMover::ShardCount() const
{
    // The pose arrays hold kMaxShards entries, so a sixth listed body is ignored rather than
    // written past their end.
    return std::min(m_Destructables.size(), kMaxShards);
}

void ObstacleMover::SetDestructableTransformValues()
{
    for (std::size_t i = 0; i < ShardCount(); ++i)
    {
        // Empty slots keep their index, so shard, recorded pose and shard renderer stay matched.
        if (!m_Destructables[i])
            continue;
        m_DestructablePositions[i] = m_Destructables[i]->transform()->localPosition();
        m_DestructableRotations[i] = m_Destructables[i]->transform()->localRotation();
    }
}

void ObstacleMover::ResetTransform()
{
    m_Direction = rk::Random::Range(0, 2);
    for (std::size_t i = 0; i < ShardCount(); ++i)
    {
        rk::Rigidbody* shard = m_Destructables[i].Get();
        if (!shard)
            continue;
        shard->transform()->SetLocalPosition(m_DestructablePositions[i]);
        shard->transform()->SetLocalRotation(m_DestructableRotations[i]);
        if (i < m_DestructableRenderer.size() && m_DestructableRenderer[i] && m_Renderer)
            m_DestructableRenderer[i]->SetColor(m_Renderer->color());
        shard->gameObject()->SetActive(false);
        // Kinematic and without gravity, the shards keep the recorded poses until Shatter hands
        // them to physics.
        shard->SetIsKinematic(true);
        shard->SetUseGravity(false);
    }
    m_IsMove = false;
    const glm::vec3 local = transform()->localPosition();
    transform()->SetLocalPosition(glm::vec3(0.f, local.y - kHiddenDepth, local.z));
    ShowRenderer(false);
}

void ObstacleMover::LevelManager_OnLastPlayer()
{
    ShowRenderer(true);
    const ComboCirclesVariablesEditor& parameters = m_Parameters();
    rk::Ref<ObstacleMover> self = this;
    rk::TweenHandle rise =
        rk::TransformTweens::MoveY(transform(), m_StartPosition.y, parameters.AppearDuration);
    // An empty curve reads 0 everywhere and would keep the target below; the default ease serves then.
    if (parameters.AppearEase.length() > 0)
        rise.SetEase(parameters.AppearEase);
    // Higher indices rise later: with a MoveAppearOffset of 0.2, index 3 waits 0.6 s. The captured
    // Ref is tested because the target may be gone when the tween ends.
    rise.SetDelay(parameters.MoveAppearOffset * static_cast<float>(m_Index))
        .OnComplete(
            [self]
            {
                if (self)
                    self->EnableTransformMovement();
            });
}

void ObstacleMover::EnableTransformMovement()
{
    // Update adds the same index offset back, so it cancels and the phase is simply the time since
    // this call times the speed; every swinging target starts at the centre, where sin(0) is 0.
    m_EnabledTime = rk::Time::time() + m_Parameters().ComboCircleMoveOffset * static_cast<float>(m_Index);
    if (m_Index != kStillIndex)
        m_IsMove = true;
}

void ObstacleMover::Update()
{
    if (!m_IsMove || GameManager::Instance()->GameState != eGameState::Playing)
        return;
    const ComboCirclesVariablesEditor& parameters = m_Parameters();
    const float phase =
        (rk::Time::time() - m_EnabledTime + parameters.ComboCircleMoveOffset * static_cast<float>(m_Index)) *
        parameters.ComboCircleFastestSpeed;
    // With an amplitude of 2 and a phase of pi/2, direction 0 gives a local x of 2 and direction 1
    // gives -2; y and z stay as they were.
    const float sense = m_Direction == 1 ? -1.f : 1.f;
    const glm::vec3 local = transform()->localPosition();
    transform()->SetLocalPosition(
        glm::vec3(sense * parameters.MoveAmplitude * std::sin(phase), local.y, local.z));
}

void ObstacleMover::OnTriggerEnter(rk::Collider* i_Other)
{
    GameManager* gameManager = GameManager::Instance();
    if (!i_Other || !i_Other->CompareTag(TagName(eTags::Ball)) ||
        gameManager->GameState != eGameState::Playing)
        return;
    if (!m_IsLastOne)
    {
        ShowRenderer(false);
        Shatter();
    }
    // Set before LevelCompleted, so anything that runs on completion already reads this target's
    // multiplier.
    LevelManager::Instance()->ComboMultiplier = m_Combo;
    // The state leaves Playing here, so further targets the ball touches award nothing.
    gameManager->LevelCompleted();
}

void ObstacleMover::Shatter()
{
    const glm::vec3 ball = BallManager::Instance()->transform()->position();
    for (std::size_t i = 0; i < ShardCount(); ++i)
    {
        rk::Rigidbody* shard = m_Destructables[i].Get();
        if (!shard)
            continue;
        shard->gameObject()->SetActive(true);
        shard->SetIsKinematic(false);
        const glm::vec3 towardsBall = ball - shard->transform()->position();
        // Normalising a zero vector would yield NaN, so a shard exactly at the ball gets no
        // impulse.
        if (glm::dot(towardsBall, towardsBall) > 1e-12f)
            shard->AddForce(kShardImpulse * glm::normalize(towardsBall), rk::ForceMode::Impulse);
        shard->SetUseGravity(true);
    }
}

void ObstacleMover::ShowRenderer(bool i_Visible)
{
    if (!m_Renderer)
        return;
    // Deactivating this target's own object would switch the target itself off.
    if (m_Renderer->gameObject() == gameObject())
        m_Renderer->SetEnabled(i_Visible);
    else
        m_Renderer->gameObject()->SetActive(i_Visible);
}

void ObstacleMover::DescribeFields(rk::Fields<ObstacleMover>& f)
{
    f("m_Renderer", &ObstacleMover::m_Renderer)("m_DestructableRenderer",
                                                &ObstacleMover::m_DestructableRenderer)(
        "m_Destructables", &ObstacleMover::m_Destructables)("m_Index", &ObstacleMover::m_Index)(
        "m_IsLastOne", &ObstacleMover::m_IsLastOne)("m_Combo", &ObstacleMover::m_Combo);
}
