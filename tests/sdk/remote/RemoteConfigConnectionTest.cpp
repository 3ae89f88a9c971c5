/*
 * Follows a RemoteConfigConnection through its life: while it exists it waits for a loaded scene
 * that has remote settings, then reports ready once, and its end disconnects the backend. The
 * inner block sets that lifetime.
 */
#include "RemoteWorld.h"

#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/remote/RemoteConfigConnection.h"

using QuorvelSDKSlim::AnalyticsManagerBase;
using QuorvelSDKSlim::FirebaseRemoteConfigBase;
using QuorvelSDKSlim::RemoteConfigConnection;

namespace
{

using RemoteConfigConnectionTest = RemoteWorld;

TEST_F(RemoteConfigConnectionTest, ReportsReadyOnceWhenASceneWithRemoteSettingsHasLoaded)
{
    ConnectAnswering({{"MaxContinueAmount", 2}});
    // This shared pointer keeps the backend alive past the connection, so the null check at the
    // end is about the disconnect alone.
    const std::shared_ptr<services::RemoteConfigBackend> backend = FirebaseRemoteConfigBase::Backend();
    int ready = 0;
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Subscribe(this, [&ready] { ++ready; });
    {
        RemoteConfigConnection connection(world, backend);
        world.sceneLoaded.Invoke(&world.ActiveScene());
        EXPECT_EQ(ready, 0) << "a scene without remote settings, like the loading scene";
        Load();
        // Raised twice on purpose: the second raise must not report again.
        world.sceneLoaded.Invoke(&world.ActiveScene());
        world.sceneLoaded.Invoke(&world.ActiveScene());
        EXPECT_EQ(ready, 1);
        EXPECT_TRUE(connection.IsReported());
        RunFor(0.1f);
        ASSERT_EQ(raises.size(), 1u);
        EXPECT_TRUE(raises[0].isUpdated);
        EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 2);
    }
    EXPECT_EQ(FirebaseRemoteConfigBase::Backend(), nullptr) << "the connection's end disconnects the backend";
    // The raise after the connection's end shows that its handler is gone, since the count stays
    // at 1.
    world.sceneLoaded.Invoke(&world.ActiveScene());
    EXPECT_EQ(ready, 1) << "nor does it listen any more";
}

} // namespace
