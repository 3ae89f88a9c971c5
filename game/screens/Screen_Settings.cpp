/*
 * Binds three toggles to the sound and storage managers, so each flip is written straight to the
 * manager that owns the setting. SetRefs collects the toggles and the close button, Start fills
 * the toggles by position, and the enable and disable hooks attach and detach the close handler.
 * The position in m_Toggles is the only link between a toggle and its setting, so reordering them
 * in the scene swaps what they control.
 */
#include "game/screens/Screen_Settings.h"

#include "engine/scene/RefFinder.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/screens/ScreenButtons.h"

void Screen_Settings::OnEnable()
{
    ScreenButtons::Wire(m_CloseButton.Get(), [this] { Close(); });
    // The toggles wire their own clicks; the click sound joins them, and goes with them on disable.
    for (const auto& toggle : m_Toggles)
        if (toggle && toggle->m_Button)
            toggle->m_Button->onClick.AddListener([] { ScreenButtons::PlayClick(); });
}

void Screen_Settings::OnDisable()
{
    ScreenButtons::Unwire(m_CloseButton.Get());
}

void Screen_Settings::Start()
{
    using QuorvelSDKSlim::SoundManager;
    using QuorvelSDKSlim::StorageManager;
    // The manager answers "muted" while the toggle shows "on", so the value is inverted both ways:
    // muted gives an off toggle, and switching it on calls SetMusicMute(false).
    InitToggle(0, "Music", !SoundManager::Instance()->IsMusicMuted(),
               [](bool i_State) { SoundManager::Instance()->SetMusicMute(!i_State); });
    InitToggle(1, "SFX", !SoundManager::Instance()->IsSFXMuted(),
               [](bool i_State) { SoundManager::Instance()->SetSFXMute(!i_State); });
    InitToggle(2, "Vibration", StorageManager::Instance()->IsVibrationOn(),
               [](bool i_State) { StorageManager::Instance()->SetIsVibrationOn(i_State); });
}

void Screen_Settings::InitToggle(std::size_t i_Index, const char* i_Title, bool i_State,
                                 std::function<void(bool)> i_Callback)
{
    // With only two toggles in the scene, index 2 fails the size test and the vibration setting is
    // skipped.
    if (i_Index < m_Toggles.size() && m_Toggles[i_Index])
        m_Toggles[i_Index]->Set(i_Title, i_State, std::move(i_Callback));
}

void Screen_Settings::SetRefs(rk::RefFinder& i_Refs)
{
    // Clearing first keeps a repeated call from listing the toggles twice, which would shift the
    // later positions.
    m_Toggles.clear();
    for (QuorvelSDKSlim::UI::ToggleButton* toggle : i_Refs.AllInChildren<QuorvelSDKSlim::UI::ToggleButton>())
        m_Toggles.emplace_back(toggle);
    m_CloseButton = i_Refs.Require<rk::Button>("CloseButton");
}
