#pragma once
// The switchable analytics services, as bit flags.

#include <cstdint>

namespace QuorvelSDKSlim
{

// Which flag-switched services the analytics manager uses; stored as a 32-bit integer.
enum class eAnalyticsServices : std::int32_t
{
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    ALL = 60
};

// The union of two flag sets.
constexpr eAnalyticsServices operator|(eAnalyticsServices i_A, eAnalyticsServices i_B)
{
    return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(i_A) | static_cast<std::int32_t>(i_B));
}

// The flags of `i_Set` without those of `i_Cleared`.
constexpr eAnalyticsServices WithoutFlag(eAnalyticsServices i_Set, eAnalyticsServices i_Cleared)
{
    return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(i_Set) &
                                           ~static_cast<std::int32_t>(i_Cleared));
}

// Whether every bit of `i_Flag` is set in `i_Set`.
constexpr bool HasFlag(eAnalyticsServices i_Set, eAnalyticsServices i_Flag)
{
    return (static_cast<std::int32_t>(i_Set) & static_cast<std::int32_t>(i_Flag)) ==
           static_cast<std::int32_t>(i_Flag);
}

} // namespace QuorvelSDKSlim
