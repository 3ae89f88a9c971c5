#include "game/screens/ScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

void ScreenButtons::Wire(rk::Button* i_Button, std::function<void()> i_Action)
{
    if (!i_Button)
        return;
    i_Button->onClick.AddListener(
        [action = std::move(i_Action)]
        {
            PlayClick();
            action();
        });
}

void ScreenButtons::Unwire(rk::Button* i_Button)
{
    if (i_Button)
        i_Button->onClick.RemoveAllListeners();
}

void ScreenButtons::Hide(rk::Button* i_Button)
{
    if (!i_Button)
        return;
    // A pending show from an earlier opening would bring it back too soon.
    rk::Tweens::Kill(i_Button);
    i_Button->gameObject()->SetActive(false);
}

void ScreenButtons::HideFor(rk::Button* i_Button, float i_Seconds)
{
    if (!i_Button)
        return;
    Hide(i_Button);
    // The button is the call's target, so the call dies with it.
    rk::Tweens::DelayedCall(i_Seconds, [i_Button] { i_Button->gameObject()->SetActive(true); })
        .SetTarget(i_Button);
}

void ScreenButtons::PlayClick()
{
    QuorvelSDKSlim::SoundManager::Instance()->PlayUIClickSound();
}
