#pragma once
// The developer game-loop panel: a switch that opens the row of game-loop buttons and a button that
// hides the panel for the rest of the run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuorvelSDKSlim::Debugging
{

// Shows the panel while a level is idle or played and the debug flags allow it.
class GameLoopDebugButtonManager : public rk::Component
{
public:
    // Opens or closes the row of game-loop buttons.
    rk::Ref<rk::Button> SwitchButtonsState;
    // Switches the panel off for the rest of the run.
    rk::Ref<rk::Button> HideButton;
    // The switch's label (the code does not write it).
    rk::Ref<rk::Text> SwitchButtonsStateText;
    // Parent of the game-loop buttons.
    rk::Ref<rk::GameObject> ButtonsParent;

    // Sets whether the row is open.
    void SetButtonsState(bool i_State) { m_ShowButtons = i_State; }

    // Wires the switch and the hide button.
    void OnEnable() override;
    // Removes every click listener of both buttons.
    void OnDisable() override;
    // Applies the visibility rule.
    void Update() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<GameLoopDebugButtonManager>& f);

private:
    // Whether the panel is to be seen now: the game idle or playing, and the flags allowing it.
    static bool IsPanelVisible();
    // Shows or hides an object when it is set.
    static void Show(rk::GameObject* i_Object, bool i_Visible);

    // Whether the row of game-loop buttons is open.
    bool m_ShowButtons = false;
};

} // namespace QuorvelSDKSlim::Debugging
