#include "game/gameplay/Level.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTable.h"
#include "game/gameplay/IEnemyFloor.h"
#include "game/gameplay/PlayerController.h"

namespace
{

// The floor segment behind a reference: the component itself, or the first segment on its object, so a
// reference written as the object's path still finds the segment.
IEnemyFloor* EnemyFloorOf(rk::Component* i_Reference)
{
    if (!i_Reference)
        return nullptr;
    if (auto* floor = dynamic_cast<IEnemyFloor*>(i_Reference))
        return floor;
    for (const auto& component : i_Reference->gameObject()->components())
        if (auto* floor = dynamic_cast<IEnemyFloor*>(component.get()))
            return floor;
    return nullptr;
}

} // namespace

void Level::ActivateFloors()
{
    for (const auto& reference : FloorManagers)
        if (IEnemyFloor* floor = EnemyFloorOf(reference.Get()))
            floor->ActivateEnemies();
}

void Level::DescribeFields(rk::Fields<Level>& f)
{
    f("PlayerIndex", &Level::PlayerIndex)("Players", &Level::Players)("BuildingPositions",
                                                                      &Level::BuildingPositions);
    f("FloorTransforms", &Level::FloorTransforms)("FloorManagers", &Level::FloorManagers)("EndFloor",
                                                                                          &Level::EndFloor);
}
