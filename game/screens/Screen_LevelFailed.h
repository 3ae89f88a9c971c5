#pragma once
// The level-failed screen: restarts the same level.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/ui/MenuScreenBase.h"

namespace rk
{
class RefFinder;
}

// Opened by the game manager when a level is finally lost.
class Screen_LevelFailed : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    // "Tap To Restart".
    rk::Ref<rk::Button> m_TapToRestart;

    // Wires the restart button.
    void OnEnable() override;
    // Unwires the restart button.
    void OnDisable() override;
    // Resets the game (the level did not advance, so it is rebuilt) and closes the screen.
    void OnTapToRestart();

    // Finds "Tap To Restart".
    void SetRefs(rk::RefFinder& i_Refs);
    // The screen's serialised fields.
    static void DescribeFields(rk::Fields<Screen_LevelFailed>& f) { MenuScreenBase::DescribeFields(f); }
};
