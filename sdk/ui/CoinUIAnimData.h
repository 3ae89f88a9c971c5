#pragma once
// How many coin sprites one collection flies, how far apart, and how each flies.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "sdk/ui/CoinLerpAnimData.h"

namespace QuorvelSDKSlim::Animation
{

// The coin collection's tuning, filled in the configuration asset.
struct CoinUIAnimData
{
    // The most coin sprites one collection flies.
    int AmountCoins = 0;
    // Seconds between two coin launches.
    float DelayBetweenCoins = 0.f;
    // Each coin's flight.
    CoinLerpAnimData AnimData;

    // The record's serialised fields.
    static void DescribeFields(rk::Fields<CoinUIAnimData>& f)
    {
        f("AmountCoins", &CoinUIAnimData::AmountCoins)(
            "DelayBetweenCoins", &CoinUIAnimData::DelayBetweenCoins)("AnimData", &CoinUIAnimData::AnimData);
    }
};

} // namespace QuorvelSDKSlim::Animation
