#pragma once
// Stands where the ironSource network's error value would be.

#include <string>
#include <utility>

namespace QuorvelSDKSlim
{

// A placeholder error: whatever it is built from, it reports code "100" and "Dummy Description".
class IronSourceError
{
public:
    // The code given.
    int v1;
    // The text given.
    std::string v2;

    // Keeps both values, which the getters do not read.
    IronSourceError(int i_Code, std::string i_Description) : v1(i_Code), v2(std::move(i_Description)) {}

    // Always "100".
    std::string getErrorCode() const { return "100"; }
    // Always "Dummy Description".
    std::string getDescription() const { return "Dummy Description"; }
};

} // namespace QuorvelSDKSlim
