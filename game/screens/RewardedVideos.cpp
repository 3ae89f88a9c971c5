/*
 * Forwards rewarded-video queries and requests to the plugged-in source if there is one, otherwise
 * to the ads manager, which is looked up afresh on each call.
 */
#include "game/screens/RewardedVideos.h"

#include "engine/core/World.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/core/Managers.h"

namespace
{
QuorvelSDKSlim::AdsManagerBase* Ads()
{
    return QuorvelSDKSlim::Managers::Instance()->Ads.Get();
}
} // namespace

bool RewardedVideos::IsRewardVideoLoaded()
{
    if (s_Source)
        return s_Source->IsRewardVideoLoaded();
    const QuorvelSDKSlim::AdsManagerBase* ads = Ads();
    return ads && ads->IsRewardVideoLoaded();
}

void RewardedVideos::ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement)
{
    if (s_Source)
    {
        s_Source->ShowRewardVideo(std::move(i_Success), std::move(i_Fail), i_Placement);
        return;
    }
    // With neither a source nor an ads manager the request is dropped and neither callback runs.
    if (QuorvelSDKSlim::AdsManagerBase* ads = Ads())
        ads->ShowRewardVideo(std::move(i_Success), std::move(i_Fail), i_Placement);
}

// The local static is initialised on the first call only, so the teardown hook is added once
// however often the source changes.
void RewardedVideos::SetSource(Source* i_Source)
{
    // A source belongs to one world; the next world starts with the ads manager.
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Source = nullptr; }), true);
    s_Source = i_Source;
}
