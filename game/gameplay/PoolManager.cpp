/*
 * Forwards static enemy requests to the manager's instance, so taking and returning share one
 * pool.
 */
#include "game/gameplay/PoolManager.h"

namespace QuorvelSDKSlim
{

rk::GameObject* PoolManager::GetEnemy()
{
    return Instance()->Dequeue(ePoolType::Enemy);
}

void PoolManager::ReturnEnemy(rk::GameObject* e_Enemy)
{
    Instance()->Queue(ePoolType::Enemy, e_Enemy);
}

} // namespace QuorvelSDKSlim
