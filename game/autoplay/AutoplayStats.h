#pragma once
// What the autoplay bot achieved during a run.

// Outcome counts of the levels the bot played.
struct AutoplayStats
{
    // Levels completed.
    int won = 0;
    // Levels failed.
    int lost = 0;

    // Levels finished either way.
    int Played() const { return won + lost; }
};
