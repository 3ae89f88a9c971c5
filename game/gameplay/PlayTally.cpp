#include "game/gameplay/PlayTally.h"

#include "engine/core/World.h"

PlayTally::Counts PlayTally::s_Counts;

// A run's counts must not leak into the next world's (tests build many in one process).
const bool PlayTally::s_ClearedOnTeardown = (rk::World::AddTeardownHook([] { s_Counts = {}; }), true);

void PlayTally::CountCatch(Catch i_Kind)
{
    switch (i_Kind)
    {
    case Catch::Low:
        ++s_Counts.lowCatches;
        break;
    case Catch::Chest:
        ++s_Counts.chestCatches;
        break;
    case Catch::Jump:
        ++s_Counts.jumpCatches;
        break;
    }
}
