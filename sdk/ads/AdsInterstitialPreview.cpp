/*
 * Counts numbers down on an overlay, runs one callback near the end and another on closing. Show
 * stores both callbacks and starts the Countdown coroutine, which waits out each number, runs the
 * show callback and finally calls Close. Close runs its callback, hides the overlay and stops the
 * coroutine, whether the countdown or outside code called it.
 */
#include "sdk/ads/AdsInterstitialPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefFinder.h"
#include "engine/ui/Text.h"

#include <string>

namespace QuorvelSDKSlim
{

void AdsInterstitialPreview::DescribeFields(rk::Fields<AdsInterstitialPreview>& f)
{
    f("IsEnabled", &AdsInterstitialPreview::IsEnabled)("StepCount", &AdsInterstitialPreview::StepCount)(
        "DelayPerStep", &AdsInterstitialPreview::DelayPerStep)("Root", &AdsInterstitialPreview::Root)(
        "CountText", &AdsInterstitialPreview::CountText);
}

void AdsInterstitialPreview::SetRefs(rk::RefFinder& i_Refs)
{
    if (!Root)
        Root = i_Refs.Require<rk::Transform>("Root")->gameObject();
    if (!CountText)
        CountText = i_Refs.Require<rk::Text>("Count");
}

void AdsInterstitialPreview::Show(Action i_ShowAdCallback, Action i_CloseCallback)
{
    if (!IsEnabled)
    {
        if (i_ShowAdCallback)
            i_ShowAdCallback();
        if (i_CloseCallback)
            i_CloseCallback();
        return;
    }
    m_ShowAdCallback = std::move(i_ShowAdCallback);
    m_CloseCallback = std::move(i_CloseCallback);
    SetCount(StepCount);
    if (rk::GameObject* root = Root.Get())
        root->SetActive(true);
    // Two countdowns would share m_DelayNow and the callbacks, so the running one has to stop
    // before the next starts.
    StopCoroutine(m_Countdown);
    m_Countdown = StartCoroutine(Countdown());
}

void AdsInterstitialPreview::Close()
{
    // Forgotten before it runs, so a callback that closes or shows again cannot run it twice.
    if (Action close = std::exchange(m_CloseCallback, nullptr))
        close();
    if (rk::GameObject* root = Root.Get())
        root->SetActive(false);
    StopCoroutine(m_Countdown);
}

rk::Routine AdsInterstitialPreview::Countdown()
{
    // Zero is a step too: with StepCount 3 and DelayPerStep 0.5 the numbers 3, 2, 1 and 0 take
    // about 2 seconds, and the show callback runs after about 1.5. A StepCount below 1 never
    // reaches step 1, so that callback does not run.
    for (int step = StepCount; step >= 0; --step)
    {
        SetCount(step);
        m_DelayNow = DelayPerStep;
        while (m_DelayNow > 0.0f)
        {
            co_await rk::NextFrame{};
            m_DelayNow -= rk::Time::unscaledDeltaTime();
        }
        if (step == 1)
            if (Action show = std::exchange(m_ShowAdCallback, nullptr))
                show();
    }
    Close();
}

void AdsInterstitialPreview::SetCount(int i_Step)
{
    if (rk::Text* text = CountText.Get())
        text->SetText(std::to_string(i_Step));
}

} // namespace QuorvelSDKSlim
