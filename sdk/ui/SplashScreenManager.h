#pragma once
// The splash over the starting game: a background and a logo that fade out, with start and end callbacks.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "sdk/core/Singleton.h"

#include <functional>

namespace QuorvelSDKSlim
{

// Covers the screen when it wakes and fades the logo, then the background, out in one tween sequence.
class SplashScreenManager : public Singleton<SplashScreenManager>
{
public:
    // Raised when the splash starts.
    std::function<void()> OnSplashScreenShownStart = [] {};
    // Raised when the splash ends: twice at a normal end (completion, then the kill that follows it).
    std::function<void()> OnSplashScreenShownFinished = [] {};
    // Show the splash on devices.
    bool ShowSplash = true;
    // Show the splash inside the editor (never the case on this platform).
    bool ShowSplashOnEditor = false;
    // False while the splash runs, true again from shortly before its end.
    bool IsFinished = true;
    // Seconds the logo takes to fade out.
    float LogoFadeDuration = 1.75f;
    // Seconds before the logo starts fading.
    float LogoFadeDelay = 1.f;
    // Seconds the background takes to fade out.
    float BackgroundFadeDuration = 1.25f;
    // Seconds between the logo's fade and the background's.
    float BackgroundFadeDelay = 0.f;

    // Finds the canvas and images, then shows the splash when the build shows it.
    void OnWakeEvent() override;
    // Editor reset: finds the canvas and images.
    void Reset();

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        using S = SplashScreenManager;
        Singleton<SplashScreenManager>::DescribeFields(f);
        f("ShowSplash", &S::ShowSplash)("ShowSplashOnEditor", &S::ShowSplashOnEditor)("LogoFadeDuration",
                                                                                      &S::LogoFadeDuration)(
            "LogoFadeDelay", &S::LogoFadeDelay)("BackgroundFadeDuration", &S::BackgroundFadeDuration)(
            "BackgroundFadeDelay", &S::BackgroundFadeDelay)("m_SplashCanvas", &S::m_SplashCanvas)(
            "m_SplashBackground", &S::m_SplashBackground)("m_SplashLogo", &S::m_SplashLogo);
    }

private:
    // Fills each unset reference: the first canvas under the manager, the images named "SplashBackground"
    // and "SplashLogo".
    void initRefs();
    // Builds and starts the splash's tween sequence.
    void showSplash();
    // Raises the start callback.
    void onSequenceStarted();
    // Hides the canvas and raises the finished callback.
    void onSequenceCompleted();
    // Marks the splash finished.
    void setIsFinished();

    // The splash's canvas.
    rk::Ref<rk::Canvas> m_SplashCanvas;
    // The full-screen background.
    rk::Ref<rk::UiImage> m_SplashBackground;
    // The logo.
    rk::Ref<rk::UiImage> m_SplashLogo;
};

} // namespace QuorvelSDKSlim
