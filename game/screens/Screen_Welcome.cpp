/*
 * Turns three button clicks into calls on the game, menu and storage managers. SetRefs must have
 * found the buttons before OnEnable wires them, and OnDisable takes the handlers off again. The
 * vibration image keeps no state of its own: it is redrawn from the storage manager on each enable
 * and after each click.
 */
#include "game/screens/Screen_Welcome.h"

#include "engine/scene/RefFinder.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/screens/ScreenButtons.h"
#include "sdk/ui/MenuManager.h"

void Screen_Welcome::OnEnable()
{
    ScreenButtons::Wire(m_TapToStart.Get(), [this] { OnTapToStart(); });
    ScreenButtons::Wire(m_SettingsButton.Get(), [this] { OnSettingsButtonDown(); });
    ScreenButtons::Wire(m_VibrationButton.Get(), [this] { OnVibrationButtonDown(); });
    UpdateVibrationButtonImage();
}

void Screen_Welcome::OnDisable()
{
    ScreenButtons::Unwire(m_TapToStart.Get());
    ScreenButtons::Unwire(m_SettingsButton.Get());
    ScreenButtons::Unwire(m_VibrationButton.Get());
}

void Screen_Welcome::OnTapToStart()
{
    QuorvelSDKSlim::GameManager::Instance()->StartGame();
    // The game is started first, while this screen is still open, and the screen closes
    // afterwards.
    Close();
}

void Screen_Welcome::OnSettingsButtonDown()
{
    QuorvelSDKSlim::MenuManagerV1::MenuManager::Instance()->OpenMenuScreen("Screen_Settings");
}

void Screen_Welcome::OnVibrationButtonDown()
{
    QuorvelSDKSlim::StorageManager* storage = QuorvelSDKSlim::StorageManager::Instance();
    storage->SetIsVibrationOn(!storage->IsVibrationOn());
    // Reads the setting back from storage, so the image shows what was stored and not what was
    // asked for.
    UpdateVibrationButtonImage();
}

void Screen_Welcome::UpdateVibrationButtonImage()
{
    if (m_VibrationImageToggle)
        m_VibrationImageToggle->Set(QuorvelSDKSlim::StorageManager::Instance()->IsVibrationOn());
}

void Screen_Welcome::SetRefs(rk::RefFinder& i_Refs)
{
    m_TapToStart = i_Refs.Require<rk::Button>("Tap To Start");
    m_SettingsButton = i_Refs.Require<rk::Button>("SettingsButton");
    m_VibrationButton = i_Refs.Require<rk::Button>("VibrationButton");
    // The search is limited to the vibration button's object, so m_VibrationButton has to be
    // assigned before this line.
    m_VibrationImageToggle =
        i_Refs.Under(*m_VibrationButton->gameObject()).RequireInChildren<QuorvelSDKSlim::ImageToggle>();
}
