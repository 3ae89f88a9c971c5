#pragma once
// One button of the developer game-loop panel: a press forces a level outcome or a level jump.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/core/eGameLoopDebugType.h"
#include "sdk/ui/ExtendedButton.h"

#include <string>

namespace rk
{
class RefFinder;
}

namespace QuorvelSDKSlim::Debugging
{

// Asks the game manager for its game-loop action on the press of the button on the same object.
class GameLoopDebugButton : public rk::Component
{
public:
    // Which game-loop action the button triggers.
    eGameLoopDebugType m_Type = eGameLoopDebugType::Complete;
    // The button on the same object.
    rk::Ref<ExtendedButton> m_Button;

    // Calls the game manager's SimulateGameLoop with the button's action.
    void Click();
    // Takes the button on the same object and names the object after the action.
    void SetRefs(rk::RefFinder& i_Refs);
    // Runs Click on the button's press.
    void OnEnable() override;
    // Stops running Click on the press.
    void OnDisable() override;

    // The name of a game-loop action ("Complete", "FailedWithRevive", ...).
    static std::string TypeName(eGameLoopDebugType i_Type);

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<GameLoopDebugButton>& f);
};

} // namespace QuorvelSDKSlim::Debugging
