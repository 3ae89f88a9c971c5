#pragma once
// Takes the place of the result screens while there are none: pays a completed level's coins and
// moves on to the next attempt half a second after every outcome.

// Reacts to level outcomes as the player's "No Thanks" and "Tap To Restart" taps would.
class ResultScreenStandIn
{
public:
    // Seconds of game time between an outcome and the reset that follows it.
    static constexpr float kResetDelay = 0.5f;

    // Pays the completed level's coins: the level reward times the multiplier won at the finish.
    static void PayLevelCoins();
    // Whether the reset after an outcome seen at `i_OutcomeTime` is due at `i_Now`.
    static bool IsResetDue(float i_OutcomeTime, float i_Now) { return i_Now - i_OutcomeTime >= kResetDelay; }
    // Starts the next attempt (the same level after a failure, the next one after a completion).
    static void ResetGame();
};
