#pragma once
// The developer shortcuts through the game loop.

namespace QuorvelSDKSlim::Debugging
{

// What a developer game-loop button asks the game manager to do.
enum class eGameLoopDebugType : int
{
    // Complete the level.
    Complete = 0,
    // Fail with a continue offered.
    FailedWithRevive = 1,
    // Fail for good.
    Failed = 2,
    // Step back one level.
    PrevLevel = 3,
    // Step forward one level.
    NextLevel = 4,
    // Reset the level.
    ResetLevel = 5,
    // Reset the game.
    ResetGame = 6,
};

} // namespace QuorvelSDKSlim::Debugging
