#include "game/gameplay/DestructableFloor.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameManager.h"
#include "game/gameplay/eTags.h"

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

namespace
{

// Seconds the tile shakes before it drops.
constexpr float kShakeSeconds = 1.f;
// Largest shake offset per axis.
constexpr float kShakeStrength = 0.25f;
// Shake swings per second.
constexpr int kShakeVibrato = 30;
// Spread of the shake directions, in degrees.
constexpr float kShakeRandomness = 90.f;
// How far the tile drops.
constexpr float kFallDistance = 20.f;
// Seconds of the drop.
constexpr float kFallSeconds = 0.75f;

} // namespace

rk::Transform* DestructableFloor::Tile() const
{
    rk::Transform* parent = transform()->parent();
    return parent ? parent : transform();
}

void DestructableFloor::OnTriggerEnter(rk::Collider* i_Other)
{
    if (!i_Other || !i_Other->CompareTag(TagName(eTags::Ball)))
        return;
    m_PlayerOnFloor = true;
    // A ball bouncing on the tile again must not start a second shake and a second drop.
    if (m_IsShaking)
        return;
    m_IsShaking = true;
    rk::Ref<DestructableFloor> self = this;
    rk::TransformTweens::ShakePosition(Tile(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                       true)
        .OnComplete(
            [self]
            {
                if (self)
                    self->Fall();
            });
}

void DestructableFloor::OnTriggerExit(rk::Collider* i_Other)
{
    if (i_Other && i_Other->CompareTag(TagName(eTags::Ball)))
        m_PlayerOnFloor = false;
}

void DestructableFloor::Fall()
{
    rk::Transform* tile = Tile();
    rk::TransformTweens::MoveY(tile, tile->position().y - kFallDistance, kFallSeconds);
    // A tile that drops after the level ended (won or lost) must not fail it again.
    GameManager* gameManager = GameManager::Instance();
    if (m_PlayerOnFloor && gameManager->GameState == eGameState::Playing)
        gameManager->GameOver(true);
}
