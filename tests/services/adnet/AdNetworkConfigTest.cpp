/*
 * Checks how AdNetworkConfig turns JSON text or a file into settings. Fields that are absent keep
 * their defaults, given ones replace them, and anything unknown, mistyped or out of range stops
 * the parse with an AdNetworkConfigError. The error cases share one parameterised test, which
 * requires a single line that begins with the source name and points at the offending field.
 */
#include "services/adnet/AdNetworkConfig.h"
#include "services/adnet/AdNetworkConfigError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

using services::AdNetworkConfig;
using services::AdNetworkConfigError;

TEST(AdNetworkConfigTest, AnEmptyDocumentKeepsEveryDefault)
{
    const AdNetworkConfig defaults;
    const AdNetworkConfig config = AdNetworkConfig::Parse("{}", "ads.json");
    EXPECT_EQ(config.interstitial.latency, defaults.interstitial.latency);
    EXPECT_EQ(config.rewarded.fill, defaults.rewarded.fill);
    EXPECT_EQ(config.banner.refresh, defaults.banner.refresh);
    // The seed is optional and has no default, so a document without one leaves it unset.
    EXPECT_FALSE(config.seed);
}

// Zero is a valid latency and a valid fill, and it must count as given instead of falling back to
// the default. Neighbouring fields of the same group keep their defaults.
TEST(AdNetworkConfigTest, GivenFieldsReplaceTheirDefaultsOnly)
{
    const AdNetworkConfig config = AdNetworkConfig::Parse(
        R"({"seed": 42, "init_latency": 0, "interstitial": {"latency": 0.5, "fill": 0},
            "rewarded": {"duration": 2.5}, "banner": {"refresh": 5}})",
        "ads.json");
    EXPECT_EQ(config.seed, 42u);
    EXPECT_EQ(config.initLatency, 0.0);
    EXPECT_EQ(config.interstitial.latency, 0.5);
    EXPECT_EQ(config.interstitial.fill, 0.0);
    EXPECT_EQ(config.interstitial.duration, AdNetworkConfig().interstitial.duration);
    EXPECT_EQ(config.rewarded.duration, 2.5);
    EXPECT_EQ(config.rewarded.latency, AdNetworkConfig().rewarded.latency);
    EXPECT_EQ(config.banner.refresh, 5.0);
}

// A bad document, and the field its one message must name.
struct BadConfig
{
    const char* name;
    const char* text;
    // Either the dotted path of the field or, when the whole document is wrong, a phrase from the
    // message.
    const char* field;
};

class AdNetworkConfigErrorTest : public ::testing::TestWithParam<BadConfig>
{
};

TEST_P(AdNetworkConfigErrorTest, StopsWithOneMessageNamingTheFileAndTheField)
{
    try
    {
        AdNetworkConfig::Parse(GetParam().text, "my-ads.json");
        FAIL() << "accepted " << GetParam().text;
    }
    catch (const AdNetworkConfigError& error)
    {
        const std::string message = error.what();
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(message.rfind("my-ads.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// The limits differ by field: a duration or refresh of zero is refused, while a latency or fill of
// zero is accepted above. A name that is known in one group is still unknown in another, as with a
// duration on a banner.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkConfigErrorTest,
    ::testing::Values(
        BadConfig{"NotJson", "{\"interstitial\": ", "does not parse"},
        BadConfig{"NotAnObject", "[1, 2]", "must be a JSON object"},
        BadConfig{"NegativeLatency", R"({"interstitial": {"latency": -1}})", "interstitial.latency"},
        BadConfig{"NegativeInitLatency", R"({"init_latency": -0.5})", "init_latency"},
        BadConfig{"FillAboveOne", R"({"rewarded": {"fill": 1.5}})", "rewarded.fill"},
        BadConfig{"FillBelowZero", R"({"banner": {"fill": -0.1}})", "banner.fill"},
        BadConfig{"ZeroDuration", R"({"rewarded": {"duration": 0}})", "rewarded.duration"},
        BadConfig{"ZeroRefresh", R"({"banner": {"refresh": 0}})", "banner.refresh"},
        BadConfig{"TextForNumber", R"({"interstitial": {"fill": "half"}})", "interstitial.fill"},
        BadConfig{"GroupNotObject", R"({"banner": 3})", "banner"},
        BadConfig{"UnknownField", R"({"interstitial": {"latancy": 1}})", "interstitial.latancy"},
        BadConfig{"DurationOnBanner", R"({"banner": {"duration": 3}})", "banner.duration"},
        BadConfig{"UnknownFormat", R"({"video": {}})", "video"},
        BadConfig{"NegativeSeed", R"({"seed": -1})", "seed"},
        BadConfig{"FractionalSeed", R"({"seed": 1.5})", "seed"}),
    [](const ::testing::TestParamInfo<BadConfig>& info) { return std::string(info.param.name); });

TEST(AdNetworkConfigTest, AFileIsReadAndAMissingOneIsNamed)
{
    // The process id keeps test runs that share the temporary directory from using the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("adnet-config-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(file) << R"({"interstitial": {"fill": 0.25}})";
    EXPECT_EQ(AdNetworkConfig::LoadFile(file).interstitial.fill, 0.25);
    // Removing the file gives a path that is certain to be missing for the second half.
    std::filesystem::remove(file);
    try
    {
        AdNetworkConfig::LoadFile(file);
        FAIL() << "read a missing file";
    }
    catch (const AdNetworkConfigError& error)
    {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
}

} // namespace
