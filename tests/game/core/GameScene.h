#pragma once
// A headless world holding the managers the way the game scene does: a Managers holder with the game
// manager and the storage manager as children, woken together in execution order.

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "sdk/core/Managers.h"

#include <string>
#include <vector>

// Builds and launches the managers in its own world; records every game-loop event by name.
class GameScene
{
public:
    // A world whose store is in memory, with every type the managers and their assets need registered.
    GameScene();

    // Creates the holder and both managers, wakes them and runs the first frame.
    void Launch();
    // The names of the events raised since the last call.
    std::vector<std::string> TakeEvents();

    // The scene's world (current while the scene exists).
    rk::World world{1};
    // The holder.
    QuorvelSDKSlim::Managers* managers = nullptr;
    // The storage manager.
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    // The game manager.
    QuorvelSDKSlim::GameManager* game = nullptr;

private:
    // Subscribes a recorder to every game-loop event.
    void RecordEvents();

    // Event names in raising order.
    std::vector<std::string> m_Events;
};
