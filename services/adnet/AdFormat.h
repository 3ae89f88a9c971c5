#pragma once
// The three kinds of advert the local network serves.

#include <string_view>

namespace services
{

// An advert format; each has its own settings and ad units.
enum class AdFormat
{
    Banner,
    Interstitial,
    Rewarded,
};

// The format's name as the configuration file and the debugger spell it.
constexpr std::string_view AdFormatName(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "unknown";
}

} // namespace services
