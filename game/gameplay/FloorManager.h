#pragma once
// One floor segment of a level: places pooled enemies on its spots and gives them back on a revivable
// failure.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "game/gameplay/IEnemyFloor.h"

#include <vector>

// The enemy spots of a floor segment and the enemies standing on them.
class FloorManager : public rk::Component, public IEnemyFloor
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<FloorManager>& f);

    // The enemy spots, in placing order.
    std::vector<rk::Ref<rk::Transform>> EnemyPositions;
    // The enemies this segment placed.
    std::vector<rk::Ref<rk::GameObject>> m_EnemyList;

    // Takes one enemy from the pool per spot and puts it at the spot's world pose.
    void ActivateEnemies() override;
    // Follows the failure that still offers a continue.
    void OnEnable() override;
    // Stops following it.
    void OnDisable() override;

private:
    // A revived level goes on without this segment's enemies.
    void GameManager_OnLevelFailed();
};
