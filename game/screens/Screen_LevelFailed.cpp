/*
 * Wires one button while the screen is enabled; a tap resets the game, then closes the screen.
 */
#include "game/screens/Screen_LevelFailed.h"

#include "engine/scene/RefFinder.h"
#include "game/core/GameManager.h"
#include "game/screens/ScreenButtons.h"

void Screen_LevelFailed::OnEnable()
{
    ScreenButtons::Wire(m_TapToRestart.Get(), [this] { OnTapToRestart(); });
}

void Screen_LevelFailed::OnDisable()
{
    // Wire adds a listener each time, so without this a reopened screen would restart twice per
    // tap.
    ScreenButtons::Unwire(m_TapToRestart.Get());
}

void Screen_LevelFailed::OnTapToRestart()
{
    QuorvelSDKSlim::GameManager::Instance()->ResetGame();
    Close();
}

void Screen_LevelFailed::SetRefs(rk::RefFinder& i_Refs)
{
    m_TapToRestart = i_Refs.Require<rk::Button>("Tap To Restart");
}
