// What a player sees on the real game scene: the aim line on the right people, a full progress bar on
// every win, skins that change between levels and enemy skins that are models of their own.

#include "GameSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyTypeSelector.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ProgressManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

class GameFeelTest : public GameSceneFixture
{
protected:
    // The teammates after the start player.
    std::vector<PlayerController*> Waiting() const
    {
        std::vector<PlayerController*> players;
        for (const auto& player : Levels()->Players)
            if (player && player.Get() != Levels()->ActivePlayer())
                players.push_back(player.Get());
        return players;
    }

    // Whether the player's aim line is drawn.
    static bool LineShown(const PlayerController& i_Player)
    {
        return i_Player.m_Line && i_Player.m_Line->enabled() &&
               i_Player.m_Line->gameObject()->activeInHierarchy();
    }

    // Length of the drawn aim line, in world units.
    static float LineLength(const PlayerController& i_Player)
    {
        const rk::LineRenderer& line = *i_Player.m_Line;
        const glm::mat4 toWorld = line.transform()->localToWorldMatrix();
        const glm::vec3 from = toWorld * glm::vec4(line.GetPosition(0), 1.f);
        const glm::vec3 to = toWorld * glm::vec4(line.GetPosition(line.positionCount() - 1), 1.f);
        return glm::distance(from, to);
    }

    // Height of the aim line's points above the floor under the player's feet.
    static float LineHeightAboveFeet(const PlayerController& i_Player, int i_Point)
    {
        const rk::LineRenderer& line = *i_Player.m_Line;
        const glm::vec3 point =
            line.transform()->localToWorldMatrix() * glm::vec4(line.GetPosition(i_Point), 1.f);
        // The player's origin stands one unit above his feet.
        return point.y - (i_Player.transform()->position().y - 1.f);
    }

    // The name of the one skin model the player shows.
    static std::string ShownSkin(const PlayerController& i_Player)
    {
        std::string shown;
        for (const auto& character : i_Player.CharacterList)
            if (character.CharacterAnimator && character.CharacterAnimator->gameObject()->activeSelf())
                shown += character.CharacterAnimator->gameObject()->name;
        return shown;
    }
};

TEST_F(GameFeelTest, WaitingTeammatesShowNoAimLine)
{
    LoadAtLevel(1);
    StartLevel();
    Wait(1.5f);
    ASSERT_FALSE(Waiting().empty());
    for (PlayerController* teammate : Waiting())
        EXPECT_FALSE(LineShown(*teammate)) << teammate->gameObject()->name;
    // The kicker aims: his line is drawn, on the floor.
    PlayerController* kicker = Levels()->ActivePlayer();
    EXPECT_TRUE(LineShown(*kicker));
    EXPECT_GT(LineLength(*kicker), 1.f);
}

TEST_F(GameFeelTest, CarrierShowsTheAimLineGrowingToItsFullLengthOnTheFloor)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 0);
    PlayerController* kicker = nullptr;
    ASSERT_TRUE(PlayUntil(
        bot,
        [&]
        {
            if (!kicker && Game()->GameState == eGameState::Playing)
                kicker = Levels()->ActivePlayer();
            return kicker && Levels()->ActivePlayer() != kicker;
        },
        20.f));
    PlayerController* carrier = Levels()->ActivePlayer();
    // The kick is over: the kicker no longer aims.
    EXPECT_FALSE(LineShown(*kicker));
    // The finger stays off: the carrier holds the ball and his line grows.
    ASSERT_TRUE(RunUntil([&] { return carrier->m_PlayerState == ePlayerStates::CarryingBall; }, 2.f));
    ASSERT_TRUE(RunUntil([&] { return LineShown(*carrier); }, 1.5f));
    const float fullLength = static_cast<float>(GameConfig::Instance()->Player.DirectionIndicatorLength);
    const float early = LineLength(*carrier);
    Wait(1.f);
    EXPECT_LT(early, fullLength * 0.9f);
    EXPECT_GT(LineLength(*carrier), fullLength * 0.9f);
    for (int point = 0; point < carrier->m_Line->positionCount(); ++point)
        EXPECT_NEAR(LineHeightAboveFeet(*carrier, point), 0.f, 0.15f) << "point " << point;
    // It tapers towards the way the pass goes.
    EXPECT_GT(carrier->m_Line->startWidth, carrier->m_Line->endWidth * 2.f);
    for (PlayerController* teammate : Waiting())
        EXPECT_FALSE(LineShown(*teammate)) << teammate->gameObject()->name;
}

TEST_F(GameFeelTest, EveryCarrierAimsWithHisLineShownWhenTheBotPlays)
{
    LoadAtLevel(2);
    AutoplayBot bot(*pointer, 1);
    int throws = 0;
    std::set<PlayerController*> seen;
    ASSERT_TRUE(PlayUntil(
        bot,
        [&]
        {
            PlayerController* carrier = Levels()->ActivePlayer();
            if (carrier && carrier->m_PlayerState == ePlayerStates::Throwed &&
                carrier != Levels()->StartPlayer.Get() && seen.insert(carrier).second)
            {
                ++throws;
                // A throw starts from the aim, so the line is still drawn on the release frame.
                EXPECT_TRUE(LineShown(*carrier) || Ball()->IsThrowed) << carrier->gameObject()->name;
            }
            if (carrier && carrier->m_PlayerState == ePlayerStates::CarryingBall && rk::Input::Pointer().held)
            {
                EXPECT_TRUE(LineShown(*carrier)) << carrier->gameObject()->name << " aims without a line";
            }
            return Game()->GameState == eGameState::Finished;
        },
        40.f));
    EXPECT_GE(throws, 1);
}

class ProgressOnWin : public GameFeelTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ProgressOnWin, BarReadsFullWhicheverTargetTheBallWentThrough)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 1, GetParam());
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Finished; }, 40.f));
    ASSERT_EQ(Levels()->ComboMultiplier, GetParam()) << "the bot missed the wanted target";
    const rk::Slider& slider = *world.FindObjectOfType<ProgressManager>()->m_Slider;
    EXPECT_FLOAT_EQ(slider.Value(), slider.maxValue);
    // It stays full while the ball rolls on.
    Wait(1.f);
    EXPECT_FLOAT_EQ(slider.Value(), slider.maxValue);
}

INSTANTIATE_TEST_SUITE_P(Targets, ProgressOnWin, ::testing::Values(2, 4, 6));

TEST_F(GameFeelTest, FirstLevelWearsTheSkinsTheFirstDrawAvoids)
{
    LoadAtLevel(3);
    StartLevel();
    const auto skin = static_cast<std::size_t>(Levels()->PreviousSelectedPlayerSkin);
    for (const auto& player : Levels()->Players)
        EXPECT_EQ(ShownSkin(*player), player->CharacterList[skin].CharacterAnimator->gameObject()->name);
    std::vector<EnemyTypeSelector*> enemies = world.FindObjectsOfType<EnemyTypeSelector>();
    ASSERT_FALSE(enemies.empty());
    for (EnemyTypeSelector* enemy : enemies)
    {
        const auto& shown = enemy->Enemies[static_cast<std::size_t>(Levels()->PreviousSelectedEnemySkin)];
        EXPECT_TRUE(shown->activeSelf());
    }
}

TEST_F(GameFeelTest, SecondLevelOfALaunchWearsANewTeammateSkin)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 0);
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Finished; }, 40.f));
    const std::string first = ShownSkin(*Levels()->Players.back());
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Playing; }, 15.f));
    EXPECT_NE(ShownSkin(*Levels()->Players.back()), first);
}

// The shapes a model is drawn with: each one's name and local scale, in tree order.
std::string ShapesOf(const rk::GameObject& i_Model)
{
    std::string shapes;
    for (const auto& child : i_Model.children())
    {
        if (child->GetComponent<rk::MeshRenderer>())
        {
            const glm::vec3 scale = child->transform()->localScale();
            shapes += child->name + "(" + std::to_string(scale.x) + "," + std::to_string(scale.y) + "," +
                      std::to_string(scale.z) + ")";
        }
        shapes += ShapesOf(*child);
    }
    return shapes;
}

TEST_F(GameFeelTest, EnemySkinsAreModelsOfTheirOwnThatTheControllerAnimates)
{
    LoadAtLevel(3);
    StartLevel();
    EnemyTypeSelector* enemy = world.FindObjectOfType<EnemyTypeSelector>();
    ASSERT_NE(enemy, nullptr);
    auto* controller = enemy->GetComponent<EnemyController>();
    std::set<std::string> looks;
    for (int skin = 0; skin < static_cast<int>(enemy->Enemies.size()); ++skin)
    {
        enemy->ActivateSkin(skin);
        rk::GameObject* shown = enemy->Enemies[static_cast<std::size_t>(skin)].Get();
        looks.insert(ShapesOf(*shown));
        ASSERT_TRUE(controller->m_Animator) << "skin " << skin;
        EXPECT_EQ(controller->m_Animator->gameObject(), shown) << "skin " << skin;
        controller->ActivateEnemy();
        EXPECT_EQ(controller->m_Animator->CurrentStateName(), "Idlev2") << "skin " << skin;
    }
    EXPECT_EQ(looks.size(), enemy->Enemies.size());
}

} // namespace
