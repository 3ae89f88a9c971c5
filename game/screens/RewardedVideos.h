#pragma once
// The screens' one way to rewarded videos: the ads manager, unless a test plugs in its own source.

#include <functional>
#include <string>

// Where the screens ask for rewarded videos.
class RewardedVideos
{
public:
    // Outcome callback: exactly one of success and failure comes once the video is over.
    using Callback = std::function<void()>;

    // A provider of rewarded videos other than the ads manager.
    class Source
    {
    public:
        virtual ~Source() = default;
        // Whether a video is ready to show.
        virtual bool IsRewardVideoLoaded() = 0;
        // Shows a video for `i_Placement`; calls `i_Success` when the reward was earned, else `i_Fail`.
        virtual void ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement) = 0;
    };

    // Whether a rewarded video is ready.
    static bool IsRewardVideoLoaded();
    // Requests a video; a refused request (none loaded, adverts off) gets no callback.
    static void ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement);
    // Plugs in another provider (null: the ads manager again); it is dropped when the world is torn down.
    static void SetSource(Source* i_Source);

private:
    // The plugged-in provider, or null for the ads manager.
    static inline Source* s_Source = nullptr;
};
