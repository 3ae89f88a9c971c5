/*
 * Pins what GameConfig holds when the shipped asset is loaded through a world and when it is
 * merely constructed, then how its debug group gates itself. The fixture builds its world first,
 * registers the scene and game types next, and leaves the first Instance() call to the test body.
 * The debug tests use a group of their own and take the build kind from the fixture's world, so
 * they can combine flags without touching the loaded asset.
 */
#include "game/config/GameConfig.h"

#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "game/core/GameCoreTypes.h"

#include <gtest/gtest.h>

namespace
{

// A fresh world reading the shipped configuration from the repository's assets folder.
class GameConfigTest : public ::testing::Test
{
protected:
    GameConfigTest()
    {
        rk::RegisterSceneTypes();
        QuorvelSDKSlim::RegisterGameCoreTypes();
    }

    rk::World world{1};
};

TEST_F(GameConfigTest, TheShippedDocumentFillsEveryGroup)
{
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Input.DragSensitivity, glm::vec2(1.f, 1.f));
    EXPECT_EQ(config->Haptics.CatchBall, services::HapticPattern::MediumImpact);
    EXPECT_EQ(config->ComboCircles.ComboColors.size(), 5u);
    EXPECT_EQ(config->ComboCircles.AppearEase.length(), 3);
    EXPECT_FLOAT_EQ(config->ComboCircles.AppearEase.Evaluate(1.f), 1.f);
    EXPECT_EQ(config->ComboCircles.TextAppearEase, rk::Ease::OutBack);
    EXPECT_EQ(config->GamePlay.PlayerType, eCharacterType::ThinStickman);
    EXPECT_FALSE(config->GamePlay.HintText.empty());
    EXPECT_GT(config->Levels.MoneyToReceive, 0);
    EXPECT_FLOAT_EQ(config->Menus.TimeToShowNoThanks, 2.f);
    EXPECT_FLOAT_EQ(config->Menus.TimeToAllowRevive, 10.f);
    // Only the open range from 0 to 1 is pinned, so retuning the asset from 0.3 to 0.6 would pass
    // while 0 or 1 would fail.
    EXPECT_GT(config->Camera.LastThrowHeightOffset, 0.f);
    EXPECT_LT(config->Camera.LastThrowHeightOffset, 1.f);
    EXPECT_GT(config->Enemy.EnemyMovementSpeed, 0.f);
}

TEST_F(GameConfigTest, SkinTablesAreIndexedByTheSkinsValue)
{
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    // Asserted, not just expected, because the loop below indexes entries 0 to 4 and would read
    // past the end of a shorter table.
    ASSERT_EQ(config->Player.CharacterTypes.size(), 5u);
    ASSERT_EQ(config->Enemy.EnemyTypes.size(), 5u);
    for (int skin = 0; skin < 5; ++skin)
    {
        // Row n must hold the type whose value is n, so reordering the rows fails here even when
        // the same five entries remain.
        EXPECT_EQ(static_cast<int>(config->Player.CharacterTypes[static_cast<std::size_t>(skin)].Type), skin);
        EXPECT_EQ(static_cast<int>(config->Enemy.EnemyTypes[static_cast<std::size_t>(skin)].Type), skin);
    }
}

TEST_F(GameConfigTest, TheSdkReachesTheSameAssetThroughItsBase)
{
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(QuorvelSDKSlim::GameConfigBase::Loaded(), config);
    // Comparing addresses proves that the base hands out the group itself and not a copy, so a
    // flag changed through one route is seen through the other.
    EXPECT_EQ(&QuorvelSDKSlim::GameConfigBase::Loaded()->DebugGroup(), &config->Debug);
    EXPECT_EQ(GameConfig::Instance(), config) << "one shared instance per world";
}

// Runs without the fixture, so no world is built and no document is read; the values can come only
// from the constructor.
TEST(GameConfigDefaultsTest, ConstructorDefaultsHoldWhereTheDocumentIsSilent)
{
    const GameConfig config;
    EXPECT_FLOAT_EQ(config.Menus.TimeToShowNoThanks, 2.f);
    EXPECT_FLOAT_EQ(config.Menus.TimeToAllowRevive, 10.f);
    EXPECT_EQ(config.Input.DragSensitivity, glm::vec2(1.f, 1.f));
    EXPECT_FALSE(config.Debug.m_DebugMode);
}

// A debug group whose flags are all set, with templates built from inline documents.
class DebugGroupTest : public GameConfigTest
{
protected:
    DebugGroupTest()
    {
        debug.m_DebugMode = debug.m_GodMode = debug.m_EmulateLowFPS = true;
        debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
        debug.FPSCounterTemplate = Template("FPS Counter");
        debug.GameLoopButtonsTemplate = Template("Game Loop Buttons");
    }

    // The name is spliced between two raw strings, giving {"format":1,"objects":[{"name":"FPS
    // Counter"}]} for the first template. Nothing is escaped, so a name with a quote or backslash
    // would break the document.
    static rk::AssetRef<rk::Prefab> Template(const std::string& name)
    {
        return rk::AssetRef<rk::Prefab>(
            "inline", rk::Prefab::FromText(R"({"format":1,"objects":[{"name":")" + name + R"("}]})"));
    }

    DebugVariablesEditor debug;
};

TEST_F(DebugGroupTest, AReleaseBuildTurnsEveryDebugPropertyOffAndCreatesNothing)
{
    world.application().isDevelopmentBuild = false;
    EXPECT_FALSE(debug.DebugMode());
    EXPECT_FALSE(debug.GodMode());
    EXPECT_FALSE(debug.EmulateLowFPS());
    EXPECT_FALSE(debug.ShowFPSCounter());
    EXPECT_FALSE(debug.ShowGameLoopButtons());
    debug.InitOnGameManagerWakeEvent();
    EXPECT_EQ(world.Find("FPS Counter(Clone)"), nullptr);
    EXPECT_EQ(world.Find("Game Loop Buttons(Clone)"), nullptr);
}

TEST_F(DebugGroupTest, ADevelopmentBuildCreatesTheAidsWhoseFlagsAreSet)
{
    world.application().isDevelopmentBuild = true;
    debug.m_ShowGameLoopButtons = false;
    EXPECT_TRUE(debug.DebugMode());
    EXPECT_TRUE(debug.GodMode());
    debug.InitOnGameManagerWakeEvent();
    EXPECT_NE(world.Find("FPS Counter(Clone)"), nullptr);
    EXPECT_EQ(world.Find("Game Loop Buttons(Clone)"), nullptr);
}

TEST_F(DebugGroupTest, WithoutTheMasterSwitchNothingIsOnEvenInADevelopmentBuild)
{
    world.application().isDevelopmentBuild = true;
    // The aid flags stay set from the fixture, so a false result below can come only from the
    // master switch.
    debug.m_DebugMode = false;
    EXPECT_FALSE(debug.ShowFPSCounter());
    EXPECT_FALSE(debug.ShowGameLoopButtons());
}

} // namespace
