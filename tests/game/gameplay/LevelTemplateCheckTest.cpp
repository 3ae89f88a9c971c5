// A broken level template stops the start naming its file; one that breaks later never stops the run.

#include "GameplayFixture.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TemplateCheckMemo.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <cstddef>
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

    // Wakes a level manager on the configured templates and removes it again; "" when it woke, else the
    // error the wake raised.
    std::string WakeOnce()
    {
        rk::GameObject* object = Inactive("LevelManager");
        object->AddComponent<LevelManager>()->StartPlayer = startPlayer;
        std::string error;
        try
        {
            object->SetActive(true);
        }
        catch (const rk::SceneError& raised)
        {
            error = raised.what();
        }
        rk::Object::DestroyImmediate(object);
        return error;
    }

    static std::size_t TemplatesBuilt() { return LevelManager::TemplateChecks().builds(); }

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

TEST_F(LevelTemplateCheckTest, AWakeBuildsOnlyTheTemplatesThatChangedSinceTheyLastPassed)
{
    UseTemplates({Good("Rewoken0"), Good("Rewoken1"), Good("Rewoken2")});
    ASSERT_EQ(WakeOnce(), "");
    const std::size_t afterFirstWake = TemplatesBuilt();
    ASSERT_EQ(WakeOnce(), "");
    EXPECT_EQ(TemplatesBuilt(), afterFirstWake);

    config->Levels.LevelTemplates[1] = Template(LevelDocument("Rewoken1", {{0, 0, 60}, {0, 0, 70}}));
    ASSERT_EQ(WakeOnce(), "");
    EXPECT_EQ(TemplatesBuilt(), afterFirstWake + 1);
}

TEST_F(LevelTemplateCheckTest, ABrokenTemplateIsRefusedOnEveryWake)
{
    UseTemplates(
        {Good("Level0"), Template(BrokenDocument("Broken", nlohmann::json::array(), {{"name", "Prop"}}))});
    const std::string first = WakeOnce();
    EXPECT_NE(first.find("needs a Level on its root"), std::string::npos) << first;
    EXPECT_EQ(WakeOnce(), first);
}

} // namespace
} // namespace gameplay_test
