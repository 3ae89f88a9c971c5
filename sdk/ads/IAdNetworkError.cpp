#include "sdk/ads/IAdNetworkError.h"

#include <charconv>
#include <utility>

namespace QuorvelSDKSlim
{

namespace
{
// The whole text must be one decimal integer in range; anything else reads as 0.
int ParseCode(const std::string& i_Text)
{
    int value = 0;
    const char* end = i_Text.data() + i_Text.size();
    const auto [stop, error] = std::from_chars(i_Text.data(), end, value);
    return (error == std::errc() && stop == end) ? value : 0;
}
} // namespace

IAdNetworkError::IAdNetworkError(const std::string& errorCode, std::string errorDescription)
    : IAdNetworkError(ParseCode(errorCode), std::move(errorDescription))
{
}

IAdNetworkError::IAdNetworkError(int errorCode, std::string errorDescription)
    : description(std::move(errorDescription)), code(errorCode)
{
}

std::string IAdNetworkError::ToString() const
{
    return std::to_string(code) + " : " + description;
}

} // namespace QuorvelSDKSlim
