#pragma once
// The game's pool manager: the SDK's pools plus the enemy shortcuts the floors use.

#include "sdk/core/PoolManagerBase.h"

namespace QuorvelSDKSlim
{

// The scene's pool manager, holding the enemy and HUD coin pools.
class PoolManager final : public PoolManagerBase
{
public:
    // The manager's serialised fields.
    static void DescribeFields(rk::Fields<PoolManager>& f) { PoolManagerBase::DescribeFields(f); }

    // An active enemy from the enemy pool.
    static rk::GameObject* GetEnemy();
    // Takes an enemy back into the enemy pool.
    static void ReturnEnemy(rk::GameObject* e_Enemy);
};

} // namespace QuorvelSDKSlim
