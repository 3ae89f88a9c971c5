#pragma once
// The screens' one way to rewarded videos. Until an advert network is connected the answer is that of
// an ads manager without one: no video is loaded and a request gets no outcome.

#include <functional>
#include <string>

// Where the screens ask for rewarded videos; a connected network plugs in a Source.
class RewardedVideos
{
public:
    // Outcome callback: exactly one of success and failure comes once the video closes.
    using Callback = std::function<void()>;

    // A provider of rewarded videos.
    class Source
    {
    public:
        virtual ~Source() = default;
        // Whether a video is ready to show.
        virtual bool IsRewardVideoLoaded() = 0;
        // Shows a video for `i_Placement`; calls `i_Success` when the reward was earned, else `i_Fail`.
        virtual void ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement) = 0;
    };

    // Whether a rewarded video is ready (never, without a source).
    static bool IsRewardVideoLoaded();
    // Requests a video; without a source nothing is shown and no callback comes.
    static void ShowRewardVideo(Callback i_Success, Callback i_Fail, const std::string& i_Placement);
    // Plugs in a provider (null: none); it is dropped when the world is torn down.
    static void SetSource(Source* i_Source);

private:
    // The provider, or null.
    static inline Source* s_Source = nullptr;
};
