#pragma once
// The still slab a falling floor tile rests the ball on: it ignores the tile's shake and gives way only
// when the tile really drops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

// Keeps the ball up while its tile shakes; leaves with the tile once it falls.
class TileSupport : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<TileSupport>& f);
    // The tile that shakes and falls.
    rk::Ref<rk::Transform> m_Tile;

    // Records the tile's resting height.
    void OnEnable() override;
    // Gives way once the tile has dropped below the reach of its shake.
    void Update() override;

private:
    // The tile's height at rest.
    float m_RestHeight = 0.f;
};
