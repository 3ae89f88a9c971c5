/*
 * Recomputes each frame, from the debug flags and the game state, whether the panel's two buttons
 * and its row are shown. The click handlers touch no object themselves: they change the open flag
 * or the debug group's flag, and the next Update applies the result.
 */
#include "sdk/debug/GameLoopDebugButtonManager.h"

#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/debug/DebugConfig.h"

namespace QuorvelSDKSlim::Debugging
{

void GameLoopDebugButtonManager::DescribeFields(rk::Fields<GameLoopDebugButtonManager>& f)
{
    using M = GameLoopDebugButtonManager;
    f("SwitchButtonsState", &M::SwitchButtonsState)("HideButton", &M::HideButton)(
        "SwitchButtonsStateText", &M::SwitchButtonsStateText)("ButtonsParent", &M::ButtonsParent);
}

void GameLoopDebugButtonManager::OnEnable()
{
    const rk::Ref<GameLoopDebugButtonManager> self(this);
    if (SwitchButtonsState)
        SwitchButtonsState->onClick.AddListener(
            [self]
            {
                if (self)
                    self->m_ShowButtons = !self->m_ShowButtons;
            });
    // This handler needs no Ref to the panel, since it changes only the debug group, looked up at
    // the click.
    if (HideButton)
        HideButton->onClick.AddListener(
            []
            {
                if (DebugVariablesEditorBase* debug = DebugConfig::Group())
                    debug->SetShowGameLoopButtons(false);
            });
}

void GameLoopDebugButtonManager::OnDisable()
{
    // OnEnable adds its handlers on every enable; if they stayed, two flips per click would cancel
    // out and the row would not open.
    if (SwitchButtonsState)
        SwitchButtonsState->onClick.RemoveAllListeners();
    if (HideButton)
        HideButton->onClick.RemoveAllListeners();
}

void GameLoopDebugButtonManager::Update()
{
    const bool visible = IsPanelVisible();
    Show(SwitchButtonsState ? SwitchButtonsState->gameObject() : nullptr, visible);
    Show(HideButton ? HideButton->gameObject() : nullptr, visible);
    // The open flag survives while the panel is hidden, so the row returns as it was left.
    Show(ButtonsParent.Get(), visible && m_ShowButtons);
}

bool GameLoopDebugButtonManager::IsPanelVisible()
{
    using GameManagerV1::eGameState;
    const DebugVariablesEditorBase* debug = DebugConfig::Group();
    // The flags are tested first, so a forbidden panel never asks for the managers holder.
    if (!debug || !debug->ShowGameLoopButtons())
        return false;
    const GameManagerV1::GameManagerBase* game = Managers::Instance()->GameManager.Get();
    return game && (game->GameState == eGameState::Playing || game->GameState == eGameState::Idle);
}

void GameLoopDebugButtonManager::Show(rk::GameObject* i_Object, bool i_Visible)
{
    if (i_Object)
        i_Object->SetActive(i_Visible);
}

} // namespace QuorvelSDKSlim::Debugging
