/*
 * Maps the five members to serialised names in one chained call; the names are what asset
 * documents carry, so they must stay stable.
 */
#include "sdk/ads/AdConfiguration.h"

namespace QuorvelSDKSlim
{

void AdConfiguration::DescribeFields(rk::Fields<AdConfiguration>& f)
{
    f("IOS", &AdConfiguration::IOS)("IOSAppID", &AdConfiguration::IOSAppID)("Android",
                                                                            &AdConfiguration::Android)(
        "AndroidAppID", &AdConfiguration::AndroidAppID)("VideoClip", &AdConfiguration::VideoClip);
}

} // namespace QuorvelSDKSlim
