/*
 * Passes the first ball-tagged collider that enters the zone to its player, then latches so that
 * later entries do nothing, even when no player was set.
 */
#include "game/gameplay/BallTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTable.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/eTags.h"

void BallTrigger::OnTriggerEnter(rk::Collider* i_Other)
{
    if (m_IsSnapped || !i_Other || !i_Other->CompareTag(TagName(eTags::Ball)))
        return;
    if (ParentPlayer)
        ParentPlayer->SnapBall();
    m_IsSnapped = true;
}

void BallTrigger::DescribeFields(rk::Fields<BallTrigger>& f)
{
    f("ParentPlayer", &BallTrigger::ParentPlayer);
}
