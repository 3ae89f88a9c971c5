// Command lines that cannot make a run: each stops at once with one line in words and a usage status.

#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_test
{
namespace
{

// Differs from the 1 that the other tests expect for files the game cannot use, so a caller can
// tell a mistyped command from bad data.
constexpr int kUsageError = 2;

TEST(RelaykickCommandLine, MistakesStopWithOneLineSayingWhatIsExpected)
{
    struct Case
    {
        const char* arguments;
        const char* message;
    };
    // Some lines hold two mistakes and fix which one is reported. "--levels -3" also lacks
    // --autoplay, yet the bad value is named; "--headless --levels 5" also lacks --frames, yet the
    // message is about --levels. The largest seed, 4294967295, is 2^32 - 1, the top of an unsigned
    // 32-bit number.
    const std::vector<Case> cases{
        {"--levels -3", R"(--levels: a whole number of at least 1, got "-3")"},
        {"--levels abc", R"(--levels: a whole number of at least 1, got "abc")"},
        {"--levels 0 --autoplay", R"(--levels: a whole number of at least 1, got "0")"},
        {"--frames 1.5 --headless", R"(--frames: a whole number of at least 1, got "1.5")"},
        {"--seed -1", R"(--seed: a whole number from 0 to 4294967295, got "-1")"},
        {"--bot-skill 1.5 --autoplay", R"(--bot-skill: a number from 0 to 1, got "1.5")"},
        {"--bot-skill 0.5", "--bot-skill sets how well the bot plays: it needs --autoplay"},
        {"--screenshot shot.png --at soon", R"(--at: a number of seconds, 0 or more, got "soon")"},
        {"--headless --levels 5", "--levels counts the bot's levels: it needs --autoplay"},
        {"--levels 5", "--levels counts the bot's levels: it needs --autoplay"},
        {"--headless", "--headless without --autoplay needs --frames N"},
        {"--headless --frames 10 --screenshot shot.png", "--screenshot needs a window"},
        {"--screenshot /no/such/folder/shot.png --frames 5", "the folder /no/such/folder does not exist"},
    };
    for (const Case& c : cases)
    {
        const RunResult result = RunGame(c.arguments);
        EXPECT_EQ(result.exitCode, kUsageError) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n" << result.output;
        // Counting line breaks over the whole output catches a second complaint or a usage text
        // printed after the first line.
        EXPECT_EQ(Occurrences(result.output, "\n"), 1) << c.arguments << "\n" << result.output;
    }
}

TEST(RelaykickCommandLine, HelpTellsWhereAssetsComeFromAndThatSignalsEndARun)
{
    // Asking for help is not a mistake, so it ends with 0 and not with the usage status.
    const RunResult result = RunGame("--help");
    EXPECT_EQ(result.exitCode, 0);
    // Short fragments are checked one by one, so the help can be reworded around them and a
    // failure says which one is gone.
    for (const char* text : {"RK_ASSETS_DIR", "share/relaykick", "SIGINT", "temporary data folder"})
        EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
}

} // namespace
} // namespace app_test
