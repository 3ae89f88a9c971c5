// The heads-up display in the real game scene: the combo label at a win and the level label after it.

#include "GameSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using QuorvelSDKSlim::UI::HUDManager;

struct ComboCase
{
    int multiplier;
    // The label's text and scale once its scale-in is over.
    const char* shown;
    float scale;
};

class HudSceneTest : public GameSceneFixture
{
protected:
    static rk::Text* Combo() { return HUDManager::Instance()->m_ComboText.Get(); }
    static std::string LevelLabel() { return HUDManager::Instance()->m_LevelText->GetText(); }

    // Wins the level with the finish target worth `i_Multiplier`.
    void Win(int i_Multiplier)
    {
        StartLevel();
        Levels()->ComboMultiplier = i_Multiplier;
        Game()->LevelCompleted();
        Wait(GameConfig::Instance()->ComboCircles.TextAppearDuration + 0.1f);
    }
};

class ComboLabel : public HudSceneTest, public ::testing::WithParamInterface<ComboCase>
{
};

TEST_P(ComboLabel, AWinShowsTheMultiplierFromTwoOnAndTheResetHidesIt)
{
    LoadAtLevel(2);
    const std::string before = Combo()->GetText();
    Win(GetParam().multiplier);
    EXPECT_EQ(Combo()->GetText(), GetParam().shown ? std::string(GetParam().shown) : before);
    EXPECT_NEAR(Combo()->transform()->localScale().x, GetParam().scale, 1e-4f);
    Game()->ResetGame();
    EXPECT_EQ(Combo()->transform()->localScale(), glm::vec3(0.f));
}

INSTANTIATE_TEST_SUITE_P(Multipliers, ComboLabel,
                         ::testing::Values(ComboCase{1, nullptr, 0.f}, ComboCase{2, "X2", 1.f},
                                           ComboCase{3, "X3", 1.f}));

TEST_F(HudSceneTest, TheLevelLabelShowsTheNextLevelRightAfterTheResetThatFollowsAWin)
{
    LoadAtLevel(4);
    EXPECT_EQ(LevelLabel(), "Level 4");
    Win(3);
    EXPECT_EQ(LevelLabel(), "Level 4");
    Game()->ResetGame();
    EXPECT_EQ(LevelLabel(), "Level 5");
}

} // namespace
