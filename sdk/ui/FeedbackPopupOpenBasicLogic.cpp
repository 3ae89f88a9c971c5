/*
 * Answers whether the popup opens at the stored current level, and remembers that level in the
 * player preferences when it says yes. Asking therefore changes the answer: a second call at the
 * same level returns false.
 */
#include "sdk/ui/FeedbackPopupOpenBasicLogic.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

int FeedbackPopupOpenBasicLogic::m_LastLevelShown()
{
    return rk::PlayerPrefs::GetInt(STR_LastLevelShown, 0);
}

void FeedbackPopupOpenBasicLogic::SetLastLevelShown(int i_Level)
{
    rk::PlayerPrefs::SetInt(STR_LastLevelShown, i_Level);
}

bool FeedbackPopupOpenBasicLogic::ShouldOpen()
{
    Managers* managers = Managers::Instance();
    if (!managers || !managers->Storage)
        return false;
    const int level = managers->Storage->CurrentLevel();
    // Only the last level is remembered: with 3 and 7 listed, the popup opens at 3, then at 7, and
    // again on a return to 3.
    if (!(std::ranges::find(OpenOnLevels, level) != OpenOnLevels.end()) || m_LastLevelShown() == level)
        return false;
    SetLastLevelShown(level);
    return true;
}

} // namespace QuorvelSDKSlim
