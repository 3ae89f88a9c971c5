/*
 * Keeps a coin counter in step with the storage by reading the balance once on enable and then
 * reacting to change events. Both paths end in SetCoins, and only announced changes may pop.
 */
#include "sdk/ui/CoinUpdater.h"

#include "engine/scene/FieldTable.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

namespace QuorvelSDKSlim::UI
{

void CoinUpdater::OnEnable()
{
    // OnDisable must unsubscribe this same object and method pair.
    StorageManagerBase::OnCoinsAmountChanged.Subscribe(this, &CoinUpdater::CoinsChanged);
    if (const StorageManagerBase* storage = Managers::Instance()->Storage.Get())
        SetCoins(storage->CoinsAmount(), false);
}

void CoinUpdater::OnDisable()
{
    StorageManagerBase::OnCoinsAmountChanged.Unsubscribe(this, &CoinUpdater::CoinsChanged);
}

void CoinUpdater::CoinsChanged(int i_Value)
{
    SetCoins(i_Value, AutoPopAnimation);
}

void CoinUpdater::DescribeFields(rk::Fields<CoinUpdater>& f)
{
    CoinGroup::DescribeFields(f);
    f("AutoPopAnimation", &CoinUpdater::AutoPopAnimation);
}

} // namespace QuorvelSDKSlim::UI
