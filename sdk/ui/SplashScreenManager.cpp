/*
 * Runs the opening splash as one tween sequence. Waking fills the missing references and, if the
 * flag for the editor or the device allows it, builds the sequence. From then on the sequence
 * drives everything through callbacks: the start event, the finished flag, and at the end the
 * hiding of the canvas and the finished event.
 */
#include "sdk/ui/SplashScreenManager.h"

#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "sdk/util/ExtensionMethods.h"

namespace QuorvelSDKSlim
{

namespace
{
// When the start callback runs, in seconds from the sequence's start.
constexpr float k_StartCallbackTime = 0.025f;
// The background is half faded when the splash counts as finished.
constexpr float k_FinishedAtBackgroundShare = 0.5f;

template <class T>
void FindIfUnset(rk::Ref<T>& i_Reference, rk::Transform* i_Parent, const char* i_Name)
{
    // A reference set in the scene wins; the search by name fills just the gaps.
    if (!i_Reference)
        i_Reference = ExtensionMethods::FindDeepChild<T>(i_Parent, i_Name);
}
} // namespace

void SplashScreenManager::OnWakeEvent()
{
    Singleton<SplashScreenManager>::OnWakeEvent();
    initRefs();
    const bool shown = rk::Application::isEditor() ? ShowSplashOnEditor : ShowSplash;
    if (shown)
        showSplash();
}

void SplashScreenManager::Reset()
{
    initRefs();
}

void SplashScreenManager::initRefs()
{
    if (!m_SplashCanvas)
        m_SplashCanvas = gameObject()->GetComponentInChildren<rk::Canvas>(true);
    FindIfUnset(m_SplashBackground, transform(), "SplashBackground");
    FindIfUnset(m_SplashLogo, transform(), "SplashLogo");
}

void SplashScreenManager::showSplash()
{
    // The flag starts out true and drops only here, so code waiting on it is not held up when no
    // splash is shown.
    IsFinished = false;
    if (m_SplashBackground)
        m_SplashBackground->gameObject()->SetActive(true);
    // The callbacks hold the manager weakly: a sequence may outlive it (a scene change, say).
    const rk::Ref<SplashScreenManager> self(this);
    // Wraps a member function so that it does nothing once the manager is gone.
    auto whileAlive = [self](void (SplashScreenManager::*i_Step)())
    {
        return [self, i_Step]
        {
            if (self)
                (self.Get()->*i_Step)();
        };
    };
    rk::SequenceHandle sequence = rk::Tweens::Sequence();
    sequence.InsertCallback(k_StartCallbackTime, whileAlive(&SplashScreenManager::onSequenceStarted));
    sequence.AppendInterval(LogoFadeDelay);
    if (m_SplashLogo)
        sequence.Append(rk::UiTweens::Fade(m_SplashLogo.Get(), 0.f, LogoFadeDuration));
    sequence.AppendInterval(BackgroundFadeDelay);
    // The position counts from the sequence's start, not from the last appended step. With the
    // default timings it is 1 + 1.75 + 0 + 1.25 x 0.5 = 3.375 s.
    sequence.InsertCallback(LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay +
                                BackgroundFadeDuration * k_FinishedAtBackgroundShare,
                            whileAlive(&SplashScreenManager::setIsFinished));
    if (m_SplashBackground)
        sequence.Append(rk::UiTweens::Fade(m_SplashBackground.Get(), 0.f, BackgroundFadeDuration));
    // Hooking the kill as well hides the canvas even when the sequence is stopped early, so
    // finished handlers must cope with a second call.
    sequence.OnComplete(whileAlive(&SplashScreenManager::onSequenceCompleted))
        .OnKill(whileAlive(&SplashScreenManager::onSequenceCompleted));
}

void SplashScreenManager::onSequenceStarted()
{
    ExtensionMethods::InvokeSafe(OnSplashScreenShownStart);
}

void SplashScreenManager::onSequenceCompleted()
{
    if (m_SplashCanvas)
        m_SplashCanvas->gameObject()->SetActive(false);
    ExtensionMethods::InvokeSafe(OnSplashScreenShownFinished);
}

void SplashScreenManager::setIsFinished()
{
    IsFinished = true;
}

} // namespace QuorvelSDKSlim
