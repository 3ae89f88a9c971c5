/*
 * Pins the ids that a game reset spares, their order, the single shared list behind repeated
 * calls, and the default.
 */
#include "sdk/util/TweenIDs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(TweenIDsTest, AGameResetSparesTheSdkIdsFollowedByTheGamesButNotTheDefault)
{
    EXPECT_EQ(TweenIDsBase::IdsToExcludeFromGameReset(), (std::vector<int>{-100, -90, 1}));
    EXPECT_EQ(&TweenIDsBase::IdsToExcludeFromGameReset(), &TweenIDsBase::IdsToExcludeFromGameReset());
    EXPECT_EQ(TweenIDsBase::Default, -80);
}

} // namespace
