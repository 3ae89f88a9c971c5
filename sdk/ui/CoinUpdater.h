#pragma once
// The coin counter that follows the stored coin balance.

#include "engine/scene/Fields.h"
#include "sdk/ui/CoinGroup.h"

namespace QuorvelSDKSlim::UI
{

// Shows the stored balance when enabled and every new balance the storage announces.
class CoinUpdater : public CoinGroup
{
public:
    // Pop the icon on every announced change.
    bool AutoPopAnimation = true;

    // Follows the storage's coin changes and shows the stored balance without a pop.
    void OnEnable() override;
    // Stops following them.
    void OnDisable() override;
    // Shows the new balance, popping when AutoPopAnimation is set.
    virtual void CoinsChanged(int i_Value);

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<CoinUpdater>& f);
};

} // namespace QuorvelSDKSlim::UI
