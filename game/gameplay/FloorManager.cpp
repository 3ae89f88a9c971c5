/*
 * Stands pooled enemies on a floor segment's spots and remembers them, so that a failed level can
 * hand the same ones back to the pool. The failure event is followed only while the component is
 * enabled.
 */
#include "game/gameplay/FloorManager.h"

#include "engine/scene/FieldTable.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PoolManager.h"

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::PoolManager;

void FloorManager::ActivateEnemies()
{
    m_EnemyList.clear();
    for (const auto& spot : EnemyPositions)
    {
        if (!spot)
            continue;
        rk::GameObject* enemy = PoolManager::GetEnemy();
        // A spot gets no enemy when the pool gives none, so positions in m_EnemyList need not
        // match those in EnemyPositions.
        if (!enemy)
            continue;
        enemy->transform()->SetPosition(spot->position());
        enemy->transform()->SetRotation(spot->rotation());
        m_EnemyList.emplace_back(enemy);
    }
}

void FloorManager::OnEnable()
{
    GameManager::OnLevelFailed.Subscribe(this, &FloorManager::GameManager_OnLevelFailed);
}

void FloorManager::OnDisable()
{
    GameManager::OnLevelFailed.Unsubscribe(this, &FloorManager::GameManager_OnLevelFailed);
}

void FloorManager::GameManager_OnLevelFailed()
{
    for (const auto& enemy : m_EnemyList)
        PoolManager::ReturnEnemy(enemy.Get());
    // Emptied so that another failure does not return the same enemies twice.
    m_EnemyList.clear();
}

void FloorManager::DescribeFields(rk::Fields<FloorManager>& f)
{
    f("EnemyPositions", &FloorManager::EnemyPositions);
}
