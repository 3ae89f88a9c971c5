#pragma once
// The heads-up display group of the game configuration, as the SDK's HUD reads it.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "sdk/ui/CoinUIAnimData.h"

namespace QuorvelSDKSlim
{

// Tuning of the heads-up display.
class HUDVariablesEditorBase
{
public:
    // The coin collection's flight.
    Animation::CoinUIAnimData CoinUIAnimData;

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("CoinUIAnimData", &HUDVariablesEditorBase::CoinUIAnimData);
    }
};

} // namespace QuorvelSDKSlim
