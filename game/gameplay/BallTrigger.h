#pragma once
// A teammate's catch zone: hands the first ball that enters it to its player.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

class PlayerController;

// The catch zone; each zone tries one catch per level.
class BallTrigger : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<BallTrigger>& f);
    // The player this zone catches for.
    rk::Ref<PlayerController> ParentPlayer;
    // A catch was already attempted; never cleared.
    bool m_IsSnapped = false;

    // The first collider tagged "Ball" asks the player to catch it.
    void OnTriggerEnter(rk::Collider* i_Other) override;
};
