#pragma once
// The error value every advert failure carries.

#include <string>

namespace QuorvelSDKSlim
{

// A network's error code and description; immutable once built.
class IAdNetworkError
{
public:
    // A code given as text: a decimal integer, else 0.
    IAdNetworkError(const std::string& errorCode, std::string errorDescription);
    // A numeric code.
    IAdNetworkError(int errorCode, std::string errorDescription);

    // The code.
    int getErrorCode() const { return code; }
    // The code.
    int getCode() const { return code; }
    // The description.
    const std::string& getDescription() const { return description; }
    // The code in decimal, " : ", then the description.
    std::string ToString() const;

private:
    // What went wrong, as the network words it.
    std::string description;
    // The network's code.
    int code;
};

} // namespace QuorvelSDKSlim
