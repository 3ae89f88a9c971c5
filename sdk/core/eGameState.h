#pragma once
// The states of the game loop; only the game manager changes them.

namespace QuorvelSDKSlim::GameManagerV1
{

// Game-loop state, stored as an integer.
enum class eGameState : int
{
    // Waiting for the player to start: after wake-up and every reset.
    Idle = 0,
    // A level is being played.
    Playing = 1,
    // Paused from Playing.
    Paused = 2,
    // Failed while a continue is still offered.
    GamePreOver = 3,
    // Failed for good.
    GameOver = 4,
    // The level was completed.
    Finished = 5,
    // Reserved; this game never sets it.
    IsReloading = 6,
};

} // namespace QuorvelSDKSlim::GameManagerV1
