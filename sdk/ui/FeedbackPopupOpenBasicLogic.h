#pragma once
// Opens a feedback popup once on each listed level.

#include "engine/scene/Fields.h"
#include "sdk/ui/FeedbackPopupOpenLogicBase.h"

#include <vector>

namespace QuorvelSDKSlim
{

// True on a listed current level, once per level in a row.
class FeedbackPopupOpenBasicLogic : public FeedbackPopupOpenLogicBase
{
public:
    // Store key of the level the popup last opened at.
    static constexpr const char* STR_LastLevelShown = "FeedbackPopupOpenBasicLogic_LastLevelShown";

    // Stored levels at which the popup may open.
    std::vector<int> OpenOnLevels;

    // False unless the storage's current level is listed and differs from the last level shown;
    // then remembers it and returns true.
    bool ShouldOpen() override;
    // The level the popup last opened at; 0 before the first time.
    static int m_LastLevelShown();
    // Stores the level the popup last opened at.
    static void SetLastLevelShown(int i_Level);

    // The rule's serialised fields.
    static void DescribeFields(rk::Fields<FeedbackPopupOpenBasicLogic>& f)
    {
        f("OpenOnLevels", &FeedbackPopupOpenBasicLogic::OpenOnLevels);
    }
};

} // namespace QuorvelSDKSlim
