#include "game/gameplay/Level.h"

#include "engine/scene/FieldTable.h"
#include "game/gameplay/IEnemyFloor.h"
#include "game/gameplay/PlayerController.h"

void Level::ActivateFloors()
{
    for (const auto& floor : FloorManagers)
        if (auto* enemyFloor = dynamic_cast<IEnemyFloor*>(floor.Get()))
            enemyFloor->ActivateEnemies();
}

void Level::DescribeFields(rk::Fields<Level>& f)
{
    f("PlayerIndex", &Level::PlayerIndex)("Players", &Level::Players)("BuildingPositions",
                                                                      &Level::BuildingPositions);
    f("FloorTransforms", &Level::FloorTransforms)("FloorManagers", &Level::FloorManagers)("EndFloor",
                                                                                          &Level::EndFloor);
}
