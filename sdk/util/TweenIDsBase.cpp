/*
 * Joins the SDK's and the game's spared tween ids into one shared list: -100, -90, 1.
 */
#include "sdk/util/TweenIDsBase.h"

#include "sdk/util/TweenIDs.h"

const std::vector<int>& TweenIDsBase::IdsToExcludeFromGameReset()
{
    static const std::vector<int> s_Ids = []
    {
        std::vector<int> ids(IdsBase.begin(), IdsBase.end());
        ids.insert(ids.end(), TweenIDs::Ids.begin(), TweenIDs::Ids.end());
        return ids;
    }();
    return s_Ids;
}
