#pragma once
// The trigger of a floor tile: the ball landing on it shakes the tile, which then drops away.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace rk
{
class Collider;
class Transform;
} // namespace rk

// Shakes and drops its parent tile once the ball has touched it; fails the level if the ball rides it down.
class DestructableFloor : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<DestructableFloor>&) {}

    // The ball is inside the tile's trigger.
    bool m_PlayerOnFloor = false;

    // The ball landing starts the shake (once per tile).
    void OnTriggerEnter(rk::Collider* i_Other) override;
    // The ball leaving the tile.
    void OnTriggerExit(rk::Collider* i_Other) override;
    // Drops the tile; the level fails when the ball is still on it.
    void Fall();

private:
    // The tile: the trigger's parent, or the trigger itself at the top of the scene.
    rk::Transform* Tile() const;

    // The shake has started; a tile falls only once.
    bool m_IsShaking = false;
};
