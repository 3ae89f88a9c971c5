#pragma once
// The start's first loads, run in the frames the loading scene holds the game scene back.

namespace rk
{
class World;
}

// Queues on `world`'s scene manager, one step a held frame, after the configuration check queued before it:
// the trees of the templates that check loaded, and the samples of every registered sound. The game scene
// then builds from warm caches.
class StartWarmUp
{
public:
    // Queues the steps; they run once an asynchronous load is ready and held.
    static void Queue(rk::World& world);
};
