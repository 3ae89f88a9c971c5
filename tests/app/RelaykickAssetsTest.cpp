// Where the executable finds its assets, and what it says about assets it cannot use.

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace app_test
{
namespace
{

namespace fs = std::filesystem;

TEST(RelaykickAssets, TheGameRunsFromAnyFolder)
{
    // A new folder has no earlier launches in it, so the count read back below must be exactly 1.
    // It shows that the game started and saved its data, which the exit code alone would not.
    ScratchFolder data;
    const RunResult result = RunGame("--headless --frames 240 --data-dir " + data.Arg(), "", "/");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(rk::SqliteKeyValueStore(data.Path() / "prefs.sqlite").GetInt("GameLaunchCount"), 1);
}

// Lays out an installed game in a scratch folder: the executable in bin and the assets in
// share/relaykick next to it. The copy has to be run rather than the built binary, so the command
// is put together here instead of going through RunGame.
TEST(RelaykickAssets, AnInstalledGameFindsItsAssetsInShareBesideBin)
{
    ScratchFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    fs::create_directories(prefix.Path() / "share");
    fs::copy_file(RELAYKICK_BIN, prefix.Path() / "bin" / "relaykick");
    fs::copy(fs::path(RK_SOURCE_DIR) / "assets", prefix.Path() / "share" / "relaykick",
             fs::copy_options::recursive);
    ScratchFolder data;
    // Starting from / keeps a path relative to the current folder from finding the assets by
    // chance. The output is thrown away, so the exit status and the launch count are what the test
    // goes by.
    const std::string command = "cd / && " + (prefix.Path() / "bin" / "relaykick").string() +
                                " --headless --frames 240 --data-dir " + data.Arg() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(rk::SqliteKeyValueStore(data.Path() / "prefs.sqlite").GetInt("GameLaunchCount"), 1);
}

TEST(RelaykickAssets, AnAssetsFolderNamedThatHoldsNoScenesIsRefused)
{
    // The folder exists but is empty, so the refusal is about what it holds and not about a
    // missing path.
    ScratchFolder empty;
    const RunResult result = RunGame("--headless --frames 10", "RK_ASSETS_DIR=" + empty.Arg());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("RK_ASSETS_DIR=" + empty.Arg() + " is not an assets folder"),
              std::string::npos)
        << result.output;
}

// A broken copy of the game's assets, and what the start must say about it.
struct BrokenAssetsCase
{
    // Names the case in test names.
    const char* name;
    // Breaks the copy at the assets folder given.
    std::function<void(const fs::path&)> breakIt;
    // The file the message names, under the assets folder.
    const char* file;
    // What else the message says.
    const char* message;
};

// Replaces whatever the file held. The stream closes at the end of the statement, so a game
// started next reads the full text.
void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::trunc) << text;
}

// A missing file, a file that is not valid JSON, and a file that is valid JSON but names an
// unknown component type. The order matters: a later test picks the third entry by its index.
const BrokenAssetsCase kBrokenAssets[] = {
    {"MissingGameConfig", [](const fs::path& assets) { fs::remove(assets / "resources/GameConfig.json"); },
     "resources/GameConfig.json", "cannot open the file"},
    {"UnreadableGameSettings",
     [](const fs::path& assets) { Write(assets / "resources/GameSettings.json", "{"); },
     "resources/GameSettings.json", "invalid JSON"},
    {"BrokenLaterLevelTemplate",
     [](const fs::path& assets)
     {
         // The unknown type sits on a child of the level's root object, so a check that looked at
         // the root alone would miss it.
         Write(assets / "levels/Level07.json",
               R"({"format": 1, "objects": [{"name": "Level07", "components": [{"type": "Level"}],
                   "children": [{"name": "Prop", "components": [{"type": "NoSuchThing"}]}]}]})");
     },
     "levels/Level07.json", "NoSuchThing"},
};

class RelaykickBrokenAssets : public ::testing::TestWithParam<BrokenAssetsCase>
{
};

TEST_P(RelaykickBrokenAssets, StopTheStartNamingTheFileInsteadOfCrashing)
{
    ScratchFolder copy;
    const fs::path assets = copy.Path() / "assets";
    // The damage is done to a private copy, so the source assets stay whole and one case cannot
    // affect the next.
    fs::copy(fs::path(RK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    GetParam().breakIt(assets);
    ScratchFolder data;
    const RunResult result =
        RunGame("--headless --frames 600 --data-dir " + data.Arg(), "RK_ASSETS_DIR=" + assets.string());
    // A crash would end the process with another status, so exactly 1 is expected and not just any
    // failure.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find((assets / GetParam().file).string()), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
}

// The case's name becomes the end of the test's name, as in
// StopTheStartNamingTheFileInsteadOfCrashing/MissingGameConfig. GoogleTest needs these names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Assets, RelaykickBrokenAssets, ::testing::ValuesIn(kBrokenAssets),
                         [](const auto& info) { return std::string(info.param.name); });

// When the check runs: the default start's loading scene holds the game scene back, so its first frame comes
// before the check (and a run of that one frame never needs it); a start scene named on the command line is
// checked before it is built.
TEST(RelaykickAssets, TheCheckWaitsForTheLoadingScenesHoldAndNeverForANamedStartScene)
{
    ScratchFolder copy;
    const fs::path assets = copy.Path() / "assets";
    fs::copy(fs::path(RK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // Index 2 is BrokenLaterLevelTemplate; an entry added before it in the table would change what
    // this test breaks.
    kBrokenAssets[2].breakIt(assets);
    // The same broken copy serves all three runs. One frame of the default start ends well with 0,
    // 600 frames reach the check and give 1, and with a named start scene a single frame is enough
    // to give 1.
    const struct
    {
        const char* arguments;
        int exitCode;
    } cases[] = {
        {"--frames 1", 0},
        {"--frames 600", 1},
        {"--frames 1 --scene scenes/Game.json", 1},
    };
    for (const auto& c : cases)
    {
        ScratchFolder data;
        const RunResult result =
            RunGame("--headless " + std::string(c.arguments) + " --data-dir " + data.Arg(),
                    "RK_ASSETS_DIR=" + assets.string());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        // The run that succeeds has no message to look for; the failing ones must name the broken
        // level file.
        if (c.exitCode != 0)
        {
            EXPECT_NE(result.output.find((assets / kBrokenAssets[2].file).string()), std::string::npos)
                << c.arguments << "\n"
                << result.output;
        }
    }
}

TEST(RelaykickAssets, AStartSceneTooBigOrWithANumberBeyondAnyDoubleIsRefusedWithOneMessage)
{
    ScratchFolder data;
    struct Case
    {
        const char* name;
        std::string text;
        const char* message;
    };
    // 1e999 is far above the largest double, about 1.8e308, though its JSON syntax is correct. The
    // second text is padded with 5 * 1024 * 1024 = 5242880 spaces, which JSON allows between
    // tokens, so its size is the one thing wrong with it.
    const std::vector<Case> cases{
        {"beyond any double",
         R"({"format": 1, "objects": [{"name": "A", "transform": {"position": [1e999, 0, 0]}}]})",
         "number overflow"},
        {"over the size limit", R"({"format": 1, "objects": [)" + std::string(5 * 1024 * 1024, ' ') + "]}",
         "over the limit of 4 MB"},
    };
    for (const Case& c : cases)
    {
        // Both cases use the same path, and Write replaces the earlier text.
        const fs::path scene = data.Path() / "Start.json";
        Write(scene, c.text);
        const RunResult result =
            RunGame("--headless --frames 10 --data-dir " + data.Arg() + " --scene " + scene.string());
        EXPECT_EQ(result.exitCode, 1) << c.name << "\n" << result.output;
        EXPECT_NE(result.output.find(scene.string()), std::string::npos) << c.name << "\n" << result.output;
        // The path and the reason are looked for separately, so the wording between them is free
        // to change.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << "\n" << result.output;
    }
}

} // namespace
} // namespace app_test
