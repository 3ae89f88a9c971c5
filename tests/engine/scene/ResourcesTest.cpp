/*
 * Checks the loading of configuration assets, typed JSON documents below the resources folder that
 * are read by name, by type, or in one check of the whole folder. The tests write the files they
 * need, then look at field values, at whether two loads give the same object, or at the file and
 * path an error names. The last two cover the assets folder itself: how its root is chosen and
 * which paths are accepted.
 */
#include "SceneFixture.h"

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scene_test
{
namespace
{

using ResourcesTest = SceneFixture;

TEST_F(ResourcesTest, LoadsAConfigurationAssetWithNestedGroupsOncePerWorld)
{
    WriteAsset("resources/GameConfig.json", R"({"format": 1, "type": "GameConfig", "lives": 5,
        "tuning": {"gain": 3, "inner": {"note": "deep"}, "layers": [{"depth": 1}]}})");
    const auto config = rk::Resources::Load<GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lives, 5);
    // The document gives no title, so Relay is the default of the type. The depth of 7 is a
    // default too, kept although its group inner is present in the document.
    EXPECT_EQ(config->title, "Relay");
    EXPECT_FLOAT_EQ(config->tuning.gain, 3.f);
    EXPECT_EQ(config->tuning.inner.note, "deep");
    EXPECT_EQ(config->tuning.inner.depth, 7);
    ASSERT_EQ(config->tuning.layers.size(), 1u);
    // The same pointer comes back with or without the extension, so both spellings lead to one
    // loaded asset.
    EXPECT_EQ(rk::Resources::Load<GameConfig>("GameConfig.json"), config);
}

TEST_F(ResourcesTest, EachWorldLoadsItsOwnCopy)
{
    WriteAsset("resources/GameConfig.json", R"({"format": 1, "type": "GameConfig"})");
    const auto first = rk::Resources::Load<GameConfig>("GameConfig");
    std::shared_ptr<const GameConfig> second;
    {
        // Load takes no world argument; creating this world is what makes the next call load anew.
        // The variable second keeps the copy past the end of the scope, so both assets are alive
        // when their addresses are compared.
        rk::World other;
        second = rk::Resources::Load<GameConfig>("GameConfig");
    }
    EXPECT_NE(first, second);
}

TEST_F(ResourcesTest, MissingAssetIsNullAndBrokenOnesThrowNamingFileAndPath)
{
    EXPECT_EQ(rk::Resources::Load<GameConfig>("Nothing"), nullptr);
    struct Case
    {
        const char* document;
        const char* path;
        const char* message;
    };
    // The messages are fragments to be found in the error text, while the paths must match in
    // full. A path follows the nested groups, so x inside inner inside tuning becomes
    // /tuning/inner/x.
    const Case cases[] = {
        {R"({"format": 1, "type": "LevelConfig"})", "/type",
         R"(expected type "GameConfig", got "LevelConfig")"},
        {R"({"format": 1})", "/type", "got none"},
        {R"({"format": 1, "type": "GameConfig", "lives": "many"})", "/lives", "expected an integer"},
        {R"({"format": 1, "type": "GameConfig", "tuning": {"inner": {"x": 1}}})", "/tuning/inner/x",
         "unknown field"},
        {R"({"type": "GameConfig"})", "/format", "missing format"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string name = "Broken" + std::to_string(index++);
        WriteAsset("resources/" + name + ".json", c.document);
        try
        {
            rk::Resources::Load<GameConfig>(name);
            ADD_FAILURE() << "loaded " << c.document;
        }
        catch (const rk::SceneError& error)
        {
            EXPECT_EQ(error.file(), (m_Assets / "resources" / (name + ".json")).generic_string());
            EXPECT_EQ(error.jsonPath(), c.path) << error.what();
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(ResourcesTest, ObjectReferencesAreRejectedInConfigurationAssets)
{
    WriteAsset("resources/Bad.json", R"({"format": 1, "type": "BadConfig", "object": "@Somewhere"})");
    EXPECT_THROW(rk::Resources::Load<BadConfig>("Bad"), rk::SceneError);
}

TEST_F(ResourcesTest, LoadAllFindsEveryDocumentOfTheTypeAndSkipsOthers)
{
    WriteAsset("resources/levels/Level2.json", R"({"format": 1, "type": "LevelConfig", "index": 2})");
    WriteAsset("resources/levels/Level1.json", R"({"format": 1, "type": "LevelConfig", "index": 1})");
    WriteAsset("resources/GameConfig.json", R"({"format": 1, "type": "GameConfig"})");
    WriteAsset("resources/Broken.json", R"({"format": 1, "type": )");
    WriteAsset("resources/notes.txt", "not a document");
    // The unfinished Broken.json and the text file are passed over without an error, whereas
    // CheckAll stops at a broken document. Level1 comes first in the result although Level2 was
    // written first.
    const auto levels = rk::Resources::LoadAll<LevelConfig>();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->index, 1);
    EXPECT_EQ(levels[1]->index, 2);
    // Loading by name afterwards gives the object that LoadAll already made, not a second one.
    EXPECT_EQ(rk::Resources::Load<LevelConfig>("levels/Level1"), levels[0]);
}

TEST_F(ResourcesTest, TheStartCheckNamesTheFileThatIsMissingUnreadableOrBroken)
{
    const std::string game = R"({"format": 1, "type": "GameConfig"})";
    const std::string level = R"({"format": 1, "type": "LevelConfig"})";
    const std::string bad = R"({"format": 1, "type": "BadConfig"})";
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // Empty when the check passes.
        std::string failingFile;
        std::string message;
    };
    // The passing case has one document for each of three types, and the others leave one out or
    // break something. A missing document is reported under the file name GameConfig.json, which
    // does not exist then. Notes names no type at all, but its broken text still fails the check.
    const std::vector<Case> cases{
        {"one document of every type", {{"GameConfig", game}, {"Level", level}, {"Bad", bad}}, "", ""},
        {"a type without a document",
         {{"Level", level}, {"Bad", bad}},
         "GameConfig",
         "no configuration asset"},
        {"invalid JSON",
         {{"GameConfig", R"({"format": 1, "type": )"}, {"Level", level}, {"Bad", bad}},
         "GameConfig",
         "invalid JSON"},
        {"a badly typed field",
         {{"GameConfig", R"({"format": 1, "type": "GameConfig", "lives": "x"})"},
          {"Level", level},
          {"Bad", bad}},
         "GameConfig",
         "expected an integer"},
        {"a broken document of another kind",
         {{"GameConfig", game}, {"Level", level}, {"Bad", bad}, {"Notes", "{"}},
         "Notes",
         "invalid JSON"},
    };
    for (const Case& c : cases)
    {
        // Files from the case before would otherwise still count and could hide a missing
        // document. The new world then keeps assets loaded in an earlier case out of this one.
        std::filesystem::remove_all(m_Assets / "resources");
        for (const auto& [name, text] : c.files)
            WriteAsset("resources/" + name + ".json", text);
        rk::World fresh;
        try
        {
            rk::Resources::CheckAll();
            EXPECT_TRUE(c.failingFile.empty()) << c.name << ": passed";
        }
        catch (const rk::SceneError& error)
        {
            EXPECT_EQ(error.file(), (m_Assets / ("resources/" + c.failingFile + ".json")).generic_string())
                << c.name;
            EXPECT_NE(error.message().find(c.message), std::string::npos) << c.name << ": " << error.what();
            EXPECT_FALSE(c.failingFile.empty()) << c.name << ": " << error.what();
        }
    }
}

TEST_F(ResourcesTest, AssetsThatReferToEachOtherInALoopFailInsteadOfRecursing)
{
    // A and B name each other, while C to B2 is a chain that ends and must still load after the
    // loop has failed. A fallback is written as a path from the assets folder with its extension;
    // Load takes a name below resources.
    WriteAsset("resources/A.json", R"({"format": 1, "type": "GameConfig", "fallback": "resources/B.json"})");
    WriteAsset("resources/B.json", R"({"format": 1, "type": "GameConfig", "fallback": "resources/A.json"})");
    WriteAsset("resources/C.json", R"({"format": 1, "type": "GameConfig", "fallback": "resources/B2.json"})");
    WriteAsset("resources/B2.json", R"({"format": 1, "type": "GameConfig", "lives": 9})");
    try
    {
        rk::Resources::Load<GameConfig>("A");
        ADD_FAILURE() << "a loop loaded";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_NE(std::string(error.what()).find("refers to itself"), std::string::npos) << error.what();
    }
    const auto chained = rk::Resources::Load<GameConfig>("C");
    ASSERT_TRUE(chained->fallback);
    EXPECT_EQ(chained->fallback->lives, 9);
}

TEST_F(ResourcesTest, AssetsFolderComesFromTheEnvironmentUnlessSet)
{
    // An empty root counts as not set, so the default folder assets applies until the variable is
    // there. The variable is read when Root is called, since setting it after SetRoot still takes
    // effect.
    rk::AssetPaths::SetRoot({});
    EXPECT_EQ(rk::AssetPaths::Root(), std::filesystem::path("assets"));
    setenv("RK_ASSETS_DIR", m_Assets.c_str(), 1);
    EXPECT_EQ(rk::AssetPaths::Root(), m_Assets);
    unsetenv("RK_ASSETS_DIR");
    rk::AssetPaths::SetRoot("elsewhere");
    EXPECT_EQ(rk::AssetPaths::Root(), std::filesystem::path("elsewhere"));
}

TEST_F(ResourcesTest, PathsMustStayInsideTheAssetsFolder)
{
    // What counts is where the whole path ends up: prefabs/../scenes/Game.json comes to
    // scenes/Game.json, still inside, while prefabs/../../outside.json climbs one level above the
    // folder.
    EXPECT_TRUE(rk::AssetPaths::IsValid("prefabs/Enemy.json"));
    EXPECT_TRUE(rk::AssetPaths::IsValid("prefabs/../scenes/Game.json"));
    EXPECT_FALSE(rk::AssetPaths::IsValid("../outside.json"));
    EXPECT_FALSE(rk::AssetPaths::IsValid("prefabs/../../outside.json"));
    EXPECT_FALSE(rk::AssetPaths::IsValid("/etc/passwd"));
    EXPECT_FALSE(rk::AssetPaths::IsValid(""));
}

} // namespace
} // namespace scene_test
