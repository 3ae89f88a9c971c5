#pragma once
// The start's checks and first loads, run in the frames the loading scene holds the game scene back.

namespace rk
{
class World;
}

// Queues on `world`'s scene manager, one step a held frame: the check of every configuration asset, the
// trees of the templates it loaded, and the samples of every registered sound. The game scene then
// builds from warm caches, and a broken asset still fails the load before the game scene wakes.
class StartWarmUp
{
public:
    // Queues the steps; they run once an asynchronous load is ready and held.
    static void Queue(rk::World& world);
};
