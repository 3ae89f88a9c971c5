// A broken level template stops the start naming its file; one that breaks later never stops the run.

#include "GameplayFixture.h"

#include "engine/scene/SceneError.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gameplay_test
{
namespace
{

// A level template whose root and child are as given.
nlohmann::json BrokenDocument(const std::string& name, nlohmann::json rootComponents, nlohmann::json child)
{
    return {{"format", 1},
            {"objects", {{{"name", name}, {"components", rootComponents}, {"children", {child}}}}}};
}

class LevelTemplateCheckTest : public GameplayFixture
{
protected:
    LevelTemplateCheckTest() { startPlayer = MakeStartPlayer({0, 0, 0}); }

    rk::AssetRef<rk::Prefab> Good(const std::string& name) const
    {
        return Template(LevelDocument(name, {{0, 0, 60}}));
    }

    PlayerController* startPlayer = nullptr;
};

// One way a template can be broken, and what the start says about it.
struct BrokenTemplateCase
{
    // Names the case in test names.
    const char* name;
    // The broken template.
    nlohmann::json document;
    // What the message must say.
    std::string message;
};

const nlohmann::json kLevelOnly = nlohmann::json::array({{{"type", "Level"}}});

const BrokenTemplateCase kBrokenTemplates[] = {
    {"UnknownComponentDeepInside",
     BrokenDocument("Broken", kLevelOnly, {{"name", "Prop"}, {"components", {{{"type", "NoSuchThing"}}}}}),
     "unknown component type \"NoSuchThing\""},
    {"NoLevelOnTheRoot", BrokenDocument("Broken", nlohmann::json::array(), {{"name", "Prop"}}),
     "needs a Level on its root"},
};

class BrokenTemplateTest : public LevelTemplateCheckTest,
                           public ::testing::WithParamInterface<BrokenTemplateCase>
{
};

TEST_P(BrokenTemplateTest, AnywhereInTheListItStopsTheStartNamingIt)
{
    // The broken one is far from the template the stored level would build first.
    UseTemplates({Good("Level0"), Good("Level1"), Good("Level2"), Template(GetParam().document)});
    try
    {
        MakeLevelManager(startPlayer);
        ADD_FAILURE() << "the start went on";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_EQ(error.file(), "Broken");
        EXPECT_NE(error.message().find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, BrokenTemplateTest, ::testing::ValuesIn(kBrokenTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTemplateCheckTest, ATemplateThatBreaksDuringTheRunIsSkippedForTheNextGoodOne)
{
    UseTemplates({Good("Level0"), Good("Level1"), Good("Level2")});
    LevelManager* levelManager = MakeLevelManager(startPlayer);
    ASSERT_EQ(levelManager->CurrentLevel->gameObject()->name, "Level1(Clone)");
    // The file of the next level changed under the running game.
    config->Levels.LevelTemplates[2] =
        Template(BrokenDocument("Level2", kLevelOnly, {{"components", {{{"type", "NoSuchThing"}}}}}));

    StartPlaying();
    gameManager->LevelCompleted();
    gameManager->ResetGame();
    Frames(1);

    ASSERT_TRUE(levelManager->CurrentLevel);
    EXPECT_EQ(levelManager->CurrentLevel->gameObject()->name, "Level0(Clone)");
    EXPECT_EQ(levelManager->Players.size(), 2u);
}

} // namespace
} // namespace gameplay_test
