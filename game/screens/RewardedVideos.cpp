#include "game/screens/RewardedVideos.h"

#include "engine/core/World.h"

bool RewardedVideos::IsRewardVideoLoaded()
{
    return s_Source && s_Source->IsRewardVideoLoaded();
}

void RewardedVideos::ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement)
{
    if (s_Source)
        s_Source->ShowRewardVideo(std::move(i_Success), std::move(i_Fail), i_Placement);
}

void RewardedVideos::SetSource(Source* i_Source)
{
    // A source belongs to one world; the next world starts without it.
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Source = nullptr; }), true);
    s_Source = i_Source;
}
