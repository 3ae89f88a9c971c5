/*
 * Offers a choice between a rewarded video and giving up while a countdown tween empties the ring.
 * OnEnable starts the tween; the revive button pauses it for the video, success ends it and
 * continues the level, and failure lets it run on. Declining and letting the ring run out both end
 * in GameOver.
 */
#include "game/screens/Screen_LevelFailedwithRevive.h"

#include "engine/scene/RefFinder.h"
#include "engine/ui/UiTweens.h"
#include "game/config/MenuVariablesEditor.h"
#include "game/core/GameManager.h"
#include "game/screens/RewardedVideos.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenConfig.h"

void Screen_LevelFailedwithRevive::OnEnable()
{
    if (m_Revive)
        m_Revive->SetInteractable(RewardedVideos::IsRewardVideoLoaded());
    ScreenButtons::Wire(m_Revive.Get(), [this] { OnReviveRvButton(); });
    ScreenButtons::Wire(m_NoThanks.Get(), [this] { OnNoThanksButtons(); });
    ScreenButtons::HideFor(m_NoThanks.Get(), m_MenuVars().TimeToShowNoThanks);
    if (m_RVCircle)
    {
        // The ring is refilled on each opening, as an earlier countdown may have left it partly or
        // wholly empty.
        m_RVCircle->SetFillAmount(1.f);
        // Linear easing keeps the ring proportional to time: with TimeToAllowRevive at 5, it is
        // half full after 2.5 seconds.
        m_CircleTween = rk::UiTweens::Fill(m_RVCircle.Get(), 0.f, m_MenuVars().TimeToAllowRevive)
                            .SetEase(rk::Ease::Linear)
                            .OnComplete([this] { GameOver(); });
    }
    m_CanClickButtons = true;
}

void Screen_LevelFailedwithRevive::OnDisable()
{
    ScreenButtons::Unwire(m_Revive.Get());
    ScreenButtons::Unwire(m_NoThanks.Get());
}

void Screen_LevelFailedwithRevive::OnReviveRvButton()
{
    // This test comes before the pause, so a tap with no video loaded leaves the countdown
    // running.
    if (!m_CanClickButtons || !RewardedVideos::IsRewardVideoLoaded())
        return;
    // Paused before the request, so an outcome reported at once still finds the countdown paused.
    m_CircleTween.Pause();
    const rk::Ref<Screen_LevelFailedwithRevive> self(this);
    RewardedVideos::ShowRewardVideo(
        [self]
        {
            if (self)
                self->ReviveSuccess();
        },
        [self]
        {
            if (self)
                self->ReviveFailed();
        },
        STR_RevivePlacement);
}

void Screen_LevelFailedwithRevive::ReviveSuccess()
{
    m_CanClickButtons = false;
    m_CircleTween.Kill(false);
    QuorvelSDKSlim::GameManager::Instance()->LevelContinue();
    Close();
}

void Screen_LevelFailedwithRevive::ReviveFailed()
{
    m_CircleTween.Play();
}

void Screen_LevelFailedwithRevive::OnNoThanksButtons()
{
    if (!m_CanClickButtons)
        return;
    m_CanClickButtons = false;
    GameOver();
}

void Screen_LevelFailedwithRevive::GameOver()
{
    // Reached from the countdown as well as from the button, so the flag is cleared here too; a
    // timeout has not passed through OnNoThanksButtons.
    m_CanClickButtons = false;
    QuorvelSDKSlim::GameManager::Instance()->GameOver(true);
    m_CircleTween.Kill(false);
    Close();
}

void Screen_LevelFailedwithRevive::SetRefs(rk::RefFinder& i_Refs)
{
    m_RVCircle = i_Refs.Require<rk::UiImage>("RV Circle");
    m_Revive = i_Refs.Require<QuorvelSDKSlim::ExtendedButton>("Revive Button");
    m_NoThanks = i_Refs.Require<rk::Button>("No Thanks Button");
}

const MenuVariablesEditor& Screen_LevelFailedwithRevive::m_MenuVars()
{
    return ScreenConfig::Menus();
}
