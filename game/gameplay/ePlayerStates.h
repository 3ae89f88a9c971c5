#pragma once
// Where a teammate is in the pass cycle.

// The teammate's states, in the order the scene data numbers them.
enum class ePlayerStates
{
    Idle = 0,         // waiting in line
    Catching = 1,     // unused by the cycle
    Jumped = 2,       // committed to a catch (picked a catch clip or jumped)
    Catched = 3,      // holds the ball while it is pulled into the hand
    CarryingBall = 4, // the ball is in the hand; aims and walks
    Throwed = 5,      // released; takes no further input
    FirstOne = 6,     // the start player before the kick-off
};
