#include "game/gameplay/TileSupport.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldTable.h"

namespace
{
// Deeper than any shake offset: only a fall takes the tile this far down.
constexpr float kFallenDepth = 0.4f;
} // namespace

void TileSupport::OnEnable()
{
    if (m_Tile)
        m_RestHeight = m_Tile->position().y;
}

void TileSupport::Update()
{
    if (!m_Tile || m_Tile->position().y > m_RestHeight - kFallenDepth)
        return;
    for (rk::Collider* collider : gameObject()->GetComponents<rk::Collider>())
        collider->SetEnabled(false);
}

void TileSupport::DescribeFields(rk::Fields<TileSupport>& f)
{
    f("m_Tile", &TileSupport::m_Tile);
}
