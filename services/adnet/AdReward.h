#pragma once
// The reward a rewarded video grants.

#include <string>

namespace services
{

// A label and an amount, as mediation SDKs report rewards.
struct AdReward
{
    std::string label = "coins";
    int amount = 1;
};

} // namespace services
