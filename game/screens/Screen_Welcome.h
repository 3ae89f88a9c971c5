#pragma once
// The welcome screen: starts the level, switches vibration and opens the settings.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/ui/ImageToggle.h"
#include "sdk/ui/MenuScreenBase.h"

namespace rk
{
class RefFinder;
}

// Shown at start and by every game reset (its HideOnReset is false in the scene).
class Screen_Welcome : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    // "Tap To Start".
    rk::Ref<rk::Button> m_TapToStart;
    // "SettingsButton".
    rk::Ref<rk::Button> m_SettingsButton;
    // "VibrationButton".
    rk::Ref<rk::Button> m_VibrationButton;
    // The on/off image of the vibration button.
    rk::Ref<QuorvelSDKSlim::ImageToggle> m_VibrationImageToggle;

    // Wires the three buttons, then shows the stored vibration setting.
    void OnEnable() override;
    // Unwires the three buttons.
    void OnDisable() override;
    // Starts the level and closes the screen.
    void OnTapToStart();
    // Opens the settings over this screen.
    void OnSettingsButtonDown();
    // Stores the inverse of the vibration setting and shows it.
    void OnVibrationButtonDown();
    // Shows the on image exactly when vibration is on.
    void UpdateVibrationButtonImage();
    // Nothing to set up in this game.
    void SetSettingsButton() {}

    // Finds the three buttons by name and the first image toggle under the vibration button.
    void SetRefs(rk::RefFinder& i_Refs);
    // The screen's serialised fields.
    static void DescribeFields(rk::Fields<Screen_Welcome>& f) { MenuScreenBase::DescribeFields(f); }
};
