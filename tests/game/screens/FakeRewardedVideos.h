#pragma once
// A rewarded-video provider whose outcome the test decides: it keeps each request until told.

#include "game/screens/RewardedVideos.h"

#include <string>
#include <vector>

// Plugged in for the life of one test world.
class FakeRewardedVideos : public RewardedVideos::Source
{
public:
    // Whether a video reports loaded.
    bool loaded = true;
    // The placement of every request, in order.
    std::vector<std::string> placements;

    // Plugs itself in.
    FakeRewardedVideos() { RewardedVideos::SetSource(this); }
    // Unplugs itself.
    ~FakeRewardedVideos() override { RewardedVideos::SetSource(nullptr); }

    bool IsRewardVideoLoaded() override { return loaded; }
    void ShowRewardVideo(RewardedVideos::Callback i_Success, RewardedVideos::Callback i_Fail,
                         const std::string& i_Placement) override
    {
        placements.push_back(i_Placement);
        m_Success = std::move(i_Success);
        m_Fail = std::move(i_Fail);
    }
    // The pending video was watched to the end.
    void Succeed() { Finish(m_Success); }
    // The pending video closed early.
    void Fail() { Finish(m_Fail); }

private:
    void Finish(RewardedVideos::Callback& i_Outcome)
    {
        RewardedVideos::Callback outcome = std::move(i_Outcome);
        m_Success = nullptr;
        m_Fail = nullptr;
        if (outcome)
            outcome();
    }

    RewardedVideos::Callback m_Success;
    RewardedVideos::Callback m_Fail;
};
