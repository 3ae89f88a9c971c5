#pragma once
// What happened in play during a run: how the teammates caught, how often enemies jumped and which
// multiplier each win paid. The run summary prints it, and the level design is tuned against it.

#include <map>

// The run's counts; they start again with every world.
class PlayTally
{
public:
    // The three catches a teammate chooses between by the ball's height.
    enum class Catch
    {
        Low,
        Chest,
        Jump,
    };

    // The counts so far.
    struct Counts
    {
        int lowCatches = 0;
        int chestCatches = 0;
        int jumpCatches = 0;
        int enemyJumps = 0;
        // Wins by the multiplier the finish target paid.
        std::map<int, int> winsByMultiplier;
    };

    static void CountCatch(Catch i_Kind);
    static void CountEnemyJump() { ++s_Counts.enemyJumps; }
    static void CountWin(int i_Multiplier) { ++s_Counts.winsByMultiplier[i_Multiplier]; }
    static const Counts& Current() { return s_Counts; }

private:
    static Counts s_Counts;
    // Registration of the reset at world teardown.
    static const bool s_ClearedOnTeardown;
};
