#pragma once
// Stands where the ironSource network's reward placement would be.

#include <string>
#include <utility>

namespace QuorvelSDKSlim
{

// A placeholder reward placement with fixed answers; the adapter never reads it.
class IronSourcePlacement
{
public:
    // The values given.
    std::string v1;
    std::string v2;
    int v3;

    // Keeps the values, which the getters do not read.
    IronSourcePlacement(std::string i_Name, std::string i_RewardName, int i_Amount)
        : v1(std::move(i_Name)), v2(std::move(i_RewardName)), v3(i_Amount)
    {
    }

    // Always "Dummy Placement".
    std::string getPlacementName() const { return "Dummy Placement"; }
    // Always "Dummy Reward Name".
    std::string getRewardName() const { return "Dummy Reward Name"; }
};

} // namespace QuorvelSDKSlim
