/*
 * Applies the debug switches: creates the chosen developer overlays when the game manager wakes
 * and puts the frame rate back when low-rate emulation ends.
 */
#include "sdk/core/DebugVariablesEditorBase.h"

#include "engine/core/Application.h"
#include "engine/scene/Instantiate.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"

namespace QuorvelSDKSlim
{

bool DebugVariablesEditorBase::DebugMode() const
{
    return rk::Application::isDevelopmentBuild() && m_DebugMode;
}

void DebugVariablesEditorBase::InitOnGameManagerWakeEvent() const
{
    // Each overlay needs its switch on and its template assigned; an unassigned template skips
    // that overlay without affecting the other.
    if (ShowFPSCounter() && FPSCounterTemplate)
        rk::Instantiate(*FPSCounterTemplate);
    if (ShowGameLoopButtons() && GameLoopButtonsTemplate)
        rk::Instantiate(*GameLoopButtonsTemplate);
}

void DebugVariablesEditorBase::OnEmulateLowFPSChange() const
{
    if (EmulateLowFPS())
        return;
    if (GameManagerV1::GameManagerBase* gameManager = Managers::Instance()->GameManager.Get())
        gameManager->SetDefaultFPS();
}

} // namespace QuorvelSDKSlim
