/*
 * Tests a settings asset that is loaded on demand from the assets folder, and the managers holder
 * that applies its debug flag to the log. The fixture points the asset root at a temporary folder,
 * so each test decides whether a settings file exists. Asset root and log switch are process-wide,
 * so the destructor puts both back.
 */
#include "sdk/core/GameSettings.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/AssetPaths.h"
#include "sdk/core/Managers.h"
#include "sdk/core/SdkCoreTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using QuorvelSDKSlim::GameSettings;

namespace
{

// A fresh world over an empty assets folder of its own.
class SingletonAssetTest : public ::testing::Test
{
protected:
    // The process id keeps parallel test processes out of each other's folder. Anything left by an
    // earlier run is removed first, because a stale settings file would break the tests that
    // expect none.
    SingletonAssetTest()
        : m_Root(std::filesystem::temp_directory_path() / ("relaykick-assets-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "resources");
        rk::AssetPaths::SetRoot(m_Root);
        QuorvelSDKSlim::RegisterSdkCoreTypes();
    }
    ~SingletonAssetTest() override
    {
        rk::AssetPaths::SetRoot({});
        std::filesystem::remove_all(m_Root);
        rk::Log::SetEnabled(true);
    }

    void WriteSettings(bool isDebugEnabled)
    {
        std::ofstream(m_Root / "resources" / "GameSettings.json")
            << R"({"format":1,"type":"GameSettings","General":{"IsDebugEnabled":)"
            << (isDebugEnabled ? "true" : "false") << "}}";
    }

    rk::World world{1};

private:
    std::filesystem::path m_Root;
};

// A failed search is not remembered, so a file written later is still found. A successful one is,
// and the same pointer comes back.
TEST_F(SingletonAssetTest, NoAssetGivesNoneAndTheNextCallSearchesAgain)
{
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    WriteSettings(true);
    const GameSettings* found = GameSettings::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->General.IsDebugEnabled);
    EXPECT_EQ(GameSettings::Instance(), found);
}

TEST_F(SingletonAssetTest, TheManagersHolderSwitchesTheLogOutputFromTheSettings)
{
    WriteSettings(false);
    QuorvelSDKSlim::Managers::Instance();
    EXPECT_FALSE(rk::Log::IsEnabled());
}

// The log is switched on first so that the result does not depend on an earlier test.
TEST_F(SingletonAssetTest, WithoutSettingsTheLogOutputIsLeftAsItIs)
{
    rk::Log::SetEnabled(true);
    QuorvelSDKSlim::Managers::Instance();
    EXPECT_TRUE(rk::Log::IsEnabled());
}

TEST(GameSettingsDefaultsTest, DebugOutputIsOnByDefault)
{
    EXPECT_TRUE(GameSettings().General.IsDebugEnabled);
}

} // namespace
