/*
 * Turns a press of the button on the same object into a simulated outcome or level jump at the
 * game manager. SetRefs has to store the button before OnEnable can hook its press action, and
 * OnDisable unhooks it again.
 */
#include "sdk/debug/GameLoopDebugButton.h"

#include "engine/scene/RefFinder.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"

#include <array>

namespace QuorvelSDKSlim::Debugging
{

namespace
{
// The actions' names, by value.
constexpr std::array<const char*, 7> k_TypeNames{"Complete",  "FailedWithRevive", "Failed",   "PrevLevel",
                                                 "NextLevel", "ResetLevel",       "ResetGame"};
} // namespace

void GameLoopDebugButton::DescribeFields(rk::Fields<GameLoopDebugButton>& f)
{
    f("m_Type", &GameLoopDebugButton::m_Type)("m_Button", &GameLoopDebugButton::m_Button);
}

std::string GameLoopDebugButton::TypeName(eGameLoopDebugType i_Type)
{
    // A negative value wraps to a huge index, so one comparison rejects both ends: 3 gives
    // "PrevLevel", while -1 gives "-1".
    const auto index = static_cast<std::size_t>(i_Type);
    return index < k_TypeNames.size() ? k_TypeNames[index] : std::to_string(static_cast<int>(i_Type));
}

void GameLoopDebugButton::Click()
{
    // The manager is looked up at each press; without one the press does nothing.
    if (GameManagerV1::GameManagerBase* game = Managers::Instance()->GameManager.Get())
        game->SimulateGameLoop(m_Type);
}

void GameLoopDebugButton::SetRefs(rk::RefFinder& i_Refs)
{
    m_Button = GetComponent<ExtendedButton>();
    if (!m_Button)
        i_Refs.Fail("a game-loop debug button needs an ExtendedButton on its object");
    gameObject()->name = TypeName(m_Type);
}

void GameLoopDebugButton::OnEnable()
{
    // The press-down action is a single callback; this button is its one user.
    if (m_Button)
        m_Button->onDown = [self = rk::Ref<GameLoopDebugButton>(this)]
        {
            if (self)
                self->Click();
        };
}

void GameLoopDebugButton::OnDisable()
{
    // An empty action replaces the old one, so the button still has something to call.
    if (m_Button)
        m_Button->onDown = [] {};
}

} // namespace QuorvelSDKSlim::Debugging
