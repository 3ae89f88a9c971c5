// Adverts in a whole headless bot run: with interstitials switched on remotely every second completion
// is followed by one, and rewarded claims multiply the coins (a level with a watched claim skips the
// interstitial decision).

#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using app_test::RunResult;
using app_test::ScratchFolder;

// What the summary says of a run.
struct Summary
{
    int won = 0;
    int lost = 0;
    int coins = 0;
    int interstitials = 0;
    std::vector<int> interstitialsAfter;
    int watched = 0;
    int claims = 0;
    int rewardCoins = 0;
};

Summary Parse(const std::string& i_Output)
{
    Summary s;
    std::smatch m;
    const std::regex levels(R"(levels won (\d+), lost (\d+); coins (\d+))");
    if (std::regex_search(i_Output, m, levels))
    {
        s.won = std::stoi(m[1]);
        s.lost = std::stoi(m[2]);
        s.coins = std::stoi(m[3]);
    }
    const std::regex adverts(
        R"(interstitials shown (\d+)(?: \(after levels ([\d, ]+)\))?; rewarded videos watched )"
        R"((\d+) \(claims (\d+)\) paying (\d+) coins)");
    if (!std::regex_search(i_Output, m, adverts))
    {
        ADD_FAILURE() << "no advert line in:\n" << i_Output;
        return s;
    }
    s.interstitials = std::stoi(m[1]);
    std::istringstream after(m[2].str());
    for (std::string level; std::getline(after, level, ',');)
        s.interstitialsAfter.push_back(std::stoi(level));
    s.watched = std::stoi(m[3]);
    s.claims = std::stoi(m[4]);
    s.rewardCoins = std::stoi(m[5]);
    return s;
}

class RelaykickAdvertsTest : public ::testing::Test
{
protected:
    // A 12-level bot run with interstitials on after every 2 completions and the given rewarded fill.
    Summary Run(double i_RewardedFill)
    {
        const auto remote = folder.Path() / "remote.json";
        std::ofstream(remote) << R"({"IsInterstitialEnabled": true, "InterstitialLevelCompleteCounter": 2})";
        const auto ads = folder.Path() / "ads.json";
        std::ofstream(ads) << R"({"interstitial": {"latency": 0.5, "fill": 1, "duration": 2},)"
                           << R"( "rewarded": {"latency": 0.5, "fill": )" << i_RewardedFill
                           << R"(, "duration": 2}})";
        // Twelve levels take a while under the sanitizers on a busy machine.
        app_test::RelaykickProcess game("--headless --autoplay --levels 12 --seed 1 --data-dir " +
                                        (folder.Path() / "data").string() + " --remote-config " +
                                        remote.string() + " --ads-config " + ads.string());
        const std::optional<RunResult> result = game.Wait(std::chrono::minutes(5));
        if (!result)
        {
            ADD_FAILURE() << "the run did not end within 5 minutes";
            return {};
        }
        EXPECT_EQ(result->exitCode, 0) << result->output;
        return Parse(result->output);
    }

    ScratchFolder folder;
};

TEST_F(RelaykickAdvertsTest, AnInterstitialFollowsEverySecondCompletion)
{
    const Summary s = Run(0.0);
    ASSERT_EQ(s.won + s.lost, 12);
    EXPECT_EQ(s.claims, 0);
    // The interstitial due after the last level may still be counting down when the run ends.
    EXPECT_GE(s.interstitials, s.won / 2 - 1);
    EXPECT_LE(s.interstitials, s.won / 2);
    EXPECT_EQ(static_cast<int>(s.interstitialsAfter.size()), s.interstitials);
    // Only completions count: the k-th interstitial comes after the 2k-th win, which is level 2k when
    // nothing was lost and a later one otherwise.
    for (std::size_t i = 0; i < s.interstitialsAfter.size(); ++i)
    {
        const int dueAfter = 2 * static_cast<int>(i + 1);
        if (s.lost == 0)
        {
            EXPECT_EQ(s.interstitialsAfter[i], dueAfter);
        }
        else
        {
            EXPECT_GE(s.interstitialsAfter[i], dueAfter);
        }
        if (i > 0)
        {
            EXPECT_GT(s.interstitialsAfter[i], s.interstitialsAfter[i - 1]);
        }
    }
}

TEST_F(RelaykickAdvertsTest, EveryWinIsClaimedWithAVideoAndTheClaimsPayTheMultipliedCoins)
{
    const Summary s = Run(1.0);
    ASSERT_EQ(s.won + s.lost, 12);
    ASSERT_GT(s.won, 0);
    EXPECT_EQ(s.claims, s.won);
    EXPECT_GE(s.watched, s.claims);
    EXPECT_EQ(s.rewardCoins, s.coins);
    EXPECT_GE(s.rewardCoins, 50 * s.claims);
    // A watched claim skips the next level's interstitial decision, so no count ever comes due.
    EXPECT_EQ(s.interstitials, 0);
}

} // namespace
