#include "game/gameplay/triggerControl.h"

void triggerControl::OnTriggerEnter(rk::Collider*)
{
    // Scene data places this marker on triggers that must not react; nothing happens here by design.
}
