// The ad network's configuration file: a file that cannot be used stops the start with one line naming it
// and the field at fault; a good one is played with.

#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace app_test
{
namespace
{

// A file under the temporary folder holding `text`, removed with the object.
class ConfigFile
{
public:
    // The process id keeps test processes running side by side from sharing a file. The stream is
    // a temporary, closed at the end of its statement, so the text is on disk before the game
    // starts.
    ConfigFile(const std::string& name, const std::string& text)
        : m_Path(std::filesystem::temp_directory_path() /
                 ("rk-ads-" + std::to_string(::getpid()) + "-" + name))
    {
        std::ofstream(m_Path) << text;
    }
    ~ConfigFile() { std::filesystem::remove(m_Path); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

TEST(RelaykickAdsConfig, AFileThatCannotBeUsedStopsTheStartWithOneLineNamingItAndTheField)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* field;
    };
    // The first text breaks off after its colon and fails as JSON. The other two parse well but
    // hold a value out of range: -2 is below 0 seconds and 1.5 is above a fill of 1.
    const std::vector<Case> cases{
        {"broken.json", "{\"rewarded\": ", "does not parse as JSON"},
        {"negative.json", R"({"interstitial": {"latency": -2}})",
         "interstitial.latency: must be 0 seconds or more"},
        {"overfull.json", R"({"rewarded": {"fill": 1.5}})", "rewarded.fill: must be between 0 and 1"},
    };
    for (const Case& c : cases)
    {
        // Lives until the end of the loop's turn, so the file is still there while the game runs.
        const ConfigFile file(c.name, c.text);
        const RunResult result =
            RunGame("--headless --autoplay --levels 1 --ads-config " + file.Path().string());
        EXPECT_EQ(result.exitCode, 1) << c.name << "\n" << result.output;
        // The flag, the path and the reason must appear joined in this order, not just somewhere
        // in the output.
        EXPECT_NE(result.output.find("--ads-config " + file.Path().string() + ": " + c.field),
                  std::string::npos)
            << c.name << "\n"
            << result.output;
        // One line break in the whole output means that nothing else was printed around the
        // message.
        EXPECT_EQ(Occurrences(result.output, "\n"), 1) << c.name << "\n" << result.output;
    }
}

TEST(RelaykickAdsConfig, AMissingFileIsNamed)
{
    // The frame limit gives the run an end should it start in spite of the missing file.
    const RunResult result = RunGame("--headless --frames 5 --ads-config /no/such/ads.json");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("/no/such/ads.json: cannot be read"), std::string::npos) << result.output;
}

TEST(RelaykickAdsConfig, AGoodFileIsPlayedWith)
{
    // Both times are within range and the other fields are left out, so a partial file must be
    // accepted as well.
    const ConfigFile file("good.json", R"({"seed": 3, "rewarded": {"latency": 0.2, "duration": 1}})");
    const RunResult result = RunGame("--headless --frames 120 --ads-config " + file.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(RelaykickAdsConfig, HelpNamesTheFlag)
{
    const RunResult result = RunGame("--help");
    EXPECT_NE(result.output.find("--ads-config FILE"), std::string::npos) << result.output;
}

} // namespace
} // namespace app_test
