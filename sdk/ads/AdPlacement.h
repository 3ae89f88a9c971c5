#pragma once
// The placement text shared by every advert request and record.

#include <string>

namespace QuorvelSDKSlim
{

// The text that stands for an absent placement or label.
inline constexpr const char* STR_NoPlacement = "None";

// Takes `i_Given` as the record's placement unless it is "None", which keeps the previous request's.
inline void ApplyPlacement(std::string& io_PlacementId, const std::string& i_Given)
{
    if (i_Given != STR_NoPlacement)
        io_PlacementId = i_Given;
}

} // namespace QuorvelSDKSlim
