#include "GameSession.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteConfigConnection.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

using QuorvelSDKSlim::Managers;
using QuorvelSDKSlim::RemoteConfigConnection;
using QuorvelSDKSlim::RemoteSettingsManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

namespace
{

// The game scene played with a remote-config file, connected as the executable connects it.
class RemoteConfigGameTest : public ::testing::Test, public GameSession
{
protected:
    // Connects a backend reading `i_Document` from a file, loads the game scene and lets it settle.
    void PlayWithRemoteFile(const std::string& i_Document)
    {
        std::ofstream(m_File) << i_Document;
        services::RemoteConfigOptions options;
        options.source = m_File.string();
        connection = std::make_unique<RemoteConfigConnection>(world, options);
        connection->Backend()->Wait();
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Subscribe(this, [this](bool i_IsUpdated)
                                                                      { settled = i_IsUpdated; });
        Load();
        Wait(0.5f);
    }
    // The game fails the level with a continue allowed if any are left.
    eGameState FailWithContinueAllowed()
    {
        QuorvelSDKSlim::GameManagerV1::GameManagerBase* game = Managers::Instance()->GameManager.Get();
        game->StartGame();
        game->GameOver(false);
        return game->GameState;
    }
    void TearDown() override
    {
        connection.reset();
        std::filesystem::remove(m_File);
    }

    std::unique_ptr<RemoteConfigConnection> connection;
    // What the updated event said, once raised.
    std::optional<bool> settled;

private:
    std::filesystem::path m_File =
        std::filesystem::temp_directory_path() / ("rk-game-remote-" + std::to_string(::getpid()) + ".json");
};

TEST_F(RemoteConfigGameTest, NoContinueAllowedRemotelySendsAFailureStraightToTheLevelFailedScreen)
{
    PlayWithRemoteFile(R"({"MaxContinueAmount": 0, "ConfigVersion": "remote-7"})");
    EXPECT_TRUE(connection->IsReported());
    ASSERT_TRUE(settled.has_value()) << "the fetch settled well before the time-out";
    EXPECT_TRUE(*settled);
    EXPECT_EQ(Managers::Instance()->RemoteSettings->FirebaseRemoteConfig.ConfigVersion.Value(), "remote-7");
    EXPECT_EQ(Managers::Instance()->GameManager->MaxContinueAmount(), 0);
    EXPECT_EQ(FailWithContinueAllowed(), eGameState::GameOver);
}

TEST_F(RemoteConfigGameTest, TheDefaultOneContinueOffersTheReviveScreen)
{
    PlayWithRemoteFile(R"({"ConfigVersion": "remote-8"})");
    EXPECT_EQ(Managers::Instance()->GameManager->MaxContinueAmount(), 1);
    EXPECT_EQ(FailWithContinueAllowed(), eGameState::GamePreOver);
}

TEST_F(RemoteConfigGameTest, ABadFileKeepsTheStoredValuesAndStillSettles)
{
    // A device that launched before: its flush label is stored, so the wake keeps its values.
    rk::PlayerPrefs::SetString("FlushDeviceConfig", "1");
    rk::PlayerPrefs::SetInt("MaxContinueAmount", 2);
    PlayWithRemoteFile("[\"MaxContinueAmount\", 0]");
    ASSERT_TRUE(settled.has_value());
    EXPECT_FALSE(*settled);
    EXPECT_EQ(Managers::Instance()->GameManager->MaxContinueAmount(), 2);
}

} // namespace
