#pragma once
// What a level's floor segment offers the level: placing its enemies.

// Implemented by the floor segments a level lists; the level calls them once it is built.
class IEnemyFloor
{
public:
    // Floor segments are reached through this interface.
    virtual ~IEnemyFloor() = default;
    // Places this segment's enemies on their spots.
    virtual void ActivateEnemies() = 0;
};
