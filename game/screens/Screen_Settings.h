#pragma once
// The settings screen: music, sound effects and vibration switches, and a close button.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/ui/MenuScreenBase.h"
#include "sdk/ui/ToggleButton.h"

#include <vector>

namespace rk
{
class RefFinder;
}

// Opened over the welcome screen; closes itself.
class Screen_Settings : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    // Every toggle under the screen, in hierarchy order: music, effects, vibration, then any others.
    std::vector<rk::Ref<QuorvelSDKSlim::UI::ToggleButton>> m_Toggles;
    // "CloseButton".
    rk::Ref<rk::Button> m_CloseButton;

    // Wires the close button and the toggles' click sound.
    void OnEnable() override;
    // Unwires the close button.
    void OnDisable() override;
    // The first time the screen shows: gives the first three toggles their titles, states and callbacks.
    void Start() override;

    // Finds every toggle under the screen and "CloseButton".
    void SetRefs(rk::RefFinder& i_Refs);
    // The screen's serialised fields.
    static void DescribeFields(rk::Fields<Screen_Settings>& f) { MenuScreenBase::DescribeFields(f); }

private:
    // Gives toggle `i_Index` (when there is one) its title, state and callback.
    void InitToggle(std::size_t i_Index, const char* i_Title, bool i_State,
                    std::function<void(bool)> i_Callback);
};
