#pragma once
// The root component of a level template: its teammates and the poses it gives the scene's props.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

#include <vector>

class PlayerController;

// One level layout, instantiated under the level manager for every rebuild.
class Level : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<Level>& f);
    // Unused counter kept for the template format.
    int PlayerIndex = 1;
    // The level's teammates in passing order (the scene's start player is not among them).
    std::vector<rk::Ref<PlayerController>> Players;
    // Where the scene's decorative buildings stand in this level.
    std::vector<rk::Ref<rk::Transform>> BuildingPositions;
    // Where the scene's floor pieces lie in this level.
    std::vector<rk::Ref<rk::Transform>> FloorTransforms;
    // The floor segments that hold enemy spots (FloorManager or any other IEnemyFloor), in order.
    std::vector<rk::Ref<rk::Component>> FloorManagers;
    // Pose of the scene's end floor in this level.
    rk::Ref<rk::Transform> EndFloor;

    // Places the enemies of every floor segment, in order.
    void ActivateFloors();
};
