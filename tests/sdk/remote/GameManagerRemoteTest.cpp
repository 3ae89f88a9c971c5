/*
 * Checks how the game manager depends on the remote settings manager: it listens for the settle
 * event only while enabled, and it reads and writes the continue limit straight through the remote
 * value. LoadWithGame has to be used in place of Load, as it adds the game manager while the scene
 * is being built.
 */
#include "RemoteWorld.h"

#include "game/core/GameManager.h"

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::RemoteSettingsManager;

namespace
{

class GameManagerRemoteTest : public RemoteWorld
{
protected:
    // The scene with the game manager under the holder too.
    void LoadWithGame(bool i_HolderKnowsRemote = true)
    {
        // The callback runs inside Load, once the holder exists, and links the two both ways: the
        // game manager becomes the holder's child and the holder refers to it.
        Load(false,
             [this, i_HolderKnowsRemote]
             {
                 game = world.CreateGameObject("GameManager", managers->gameObject())
                            ->AddComponent<GameManager>();
                 managers->GameManager = game;
                 if (!i_HolderKnowsRemote)
                     managers->RemoteSettings = nullptr;
             });
    }

    GameManager* game = nullptr;
};

TEST_F(GameManagerRemoteTest, TheGameManagerListensForTheSettleOnlyWhileEnabled)
{
    LoadWithGame();
    // Other handlers may be subscribed as well, so the test compares with this count and not with
    // a fixed number.
    const std::size_t listening = RemoteSettingsManager::OnFirebaseRemotConfigUpdated.HandlerCount();
    game->SetEnabled(false);
    EXPECT_EQ(RemoteSettingsManager::OnFirebaseRemotConfigUpdated.HandlerCount(), listening - 1);
    game->SetEnabled(true);
    EXPECT_EQ(RemoteSettingsManager::OnFirebaseRemotConfigUpdated.HandlerCount(), listening);
    ReportReady();
    RunFor(3.1f);
    EXPECT_EQ(raises.size(), 1u) << "raising through the game manager's handler is harmless";
}

TEST_F(GameManagerRemoteTest, MaxContinueAmountIsTheRemoteValueReadAndWrittenLive)
{
    LoadWithGame();
    EXPECT_EQ(game->MaxContinueAmount(), 1);
    // The read just before gave 1, so a 0 afterwards shows that the value is not cached.
    remote->FirebaseRemoteConfig.MaxContinueAmount.SetValue(0);
    EXPECT_EQ(game->MaxContinueAmount(), 0);
    game->SetMaxContinueAmount(4);
    EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 4);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("MaxContinueAmount"), 4);
}

TEST_F(GameManagerRemoteTest, WithoutTheHoldersReferenceTheSceneManagerIsFound)
{
    LoadWithGame(false);
    // 7 differs from the default of 1, so reading it back proves that this very manager was found.
    remote->FirebaseRemoteConfig.MaxContinueAmount.SetToDefaultValue(7);
    EXPECT_EQ(game->MaxContinueAmount(), 7)
        << "the scene's manager, not a fresh one with the shipped default";
}

} // namespace
