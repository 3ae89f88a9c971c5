#pragma once
// The game's analytics manager; it adds nothing to the SDK's.

#include "sdk/analytics/AnalyticsManagerBase.h"

namespace QuorvelSDKSlim
{

// The analytics manager the game scene carries.
class AnalyticsManager final : public AnalyticsManagerBase
{
public:
    // The manager's serialised fields.
    static void DescribeFields(rk::Fields<AnalyticsManager>& f) { AnalyticsManagerBase::DescribeFields(f); }
};

} // namespace QuorvelSDKSlim
