#pragma once
// The revive screen: a rewarded video continues the level while a countdown ring runs out.

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "sdk/ui/ExtendedButton.h"
#include "sdk/ui/MenuScreenBase.h"

namespace rk
{
class RefFinder;
}
class MenuVariablesEditor;

// Opened by the game manager when a level is lost while a continue is still allowed.
class Screen_LevelFailedwithRevive : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    // The placement of the revive video.
    static constexpr const char* STR_RevivePlacement = "LevelFailedRevive_ReviveRV";

    // "RV Circle": the countdown ring.
    rk::Ref<rk::UiImage> m_RVCircle;
    // "Revive Button".
    rk::Ref<QuorvelSDKSlim::ExtendedButton> m_Revive;
    // "No Thanks Button".
    rk::Ref<rk::Button> m_NoThanks;

    // Wires the buttons, shows "No Thanks" late and starts the countdown.
    void OnEnable() override;
    // Unwires the buttons.
    void OnDisable() override;
    // Asks for the revive video (when one is loaded and no choice was made), pausing the countdown.
    void OnReviveRvButton();
    // The video was watched: the level continues and the screen closes.
    void ReviveSuccess();
    // The video closed without reward: the countdown resumes where it stopped.
    void ReviveFailed();
    // Declines the revive, once.
    void OnNoThanksButtons();
    // Ends the attempt for good, opening the level-failed screen, and closes this one.
    void GameOver();

    // Finds "RV Circle", "Revive Button" and "No Thanks Button".
    void SetRefs(rk::RefFinder& i_Refs);
    // The screen's serialised fields.
    static void DescribeFields(rk::Fields<Screen_LevelFailedwithRevive>& f)
    {
        MenuScreenBase::DescribeFields(f);
    }

    // The countdown ring's fill tween.
    rk::TweenHandle m_CircleTween;
    // Guards the two buttons against a second choice.
    bool m_CanClickButtons = false;

private:
    // The configuration's menus group.
    static const MenuVariablesEditor& m_MenuVars();
};
