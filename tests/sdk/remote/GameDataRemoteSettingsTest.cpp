/*
 * Tests settings that start from values set in code and are then overridden by JSON text.
 * TuningData is a small derived type whose field table links JSON names to members. Init loads the
 * code values first and then applies the text, if given, while SetJson applies a text alone. The
 * tests cover a partial text, unreadable texts and a round trip through the pretty and compact
 * forms.
 */
#include "sdk/remote/GameDataRemoteSettingsBase.h"

#include <gtest/gtest.h>

namespace
{

// A game-data object as a game would derive one.
class TuningData : public QuorvelSDKSlim::GameDataRemoteSettingsBase<TuningData>
{
public:
    int Lives = 0;
    float Speed = 0.f;
    std::string Label;

    void LoadFromGameConfiguration() override
    {
        // These values differ from the member initialisers, so a test can tell whether this step
        // ran.
        Lives = 3;
        Speed = 1.5f;
        Label = "base";
    }

    static void DescribeFields(rk::Fields<TuningData>& f)
    {
        // The names are the JSON keys. A member left out here would be neither read nor written.
        f("Lives", &TuningData::Lives)("Speed", &TuningData::Speed)("Label", &TuningData::Label);
    }
};

TEST(GameDataRemoteSettingsTest, InitTakesTheConfigurationThenTheFieldsTheTextNames)
{
    TuningData plain;
    plain.Init();
    EXPECT_EQ(plain.Lives, 3);
    EXPECT_EQ(plain.Label, "base");

    TuningData overridden;
    // The configuration gives 3, 1.5 and "base"; the text then changes Lives alone to 5.
    overridden.Init(R"({"Lives": 5})");
    EXPECT_EQ(overridden.Lives, 5);
    EXPECT_FLOAT_EQ(overridden.Speed, 1.5f) << "fields the text does not name keep their values";
    EXPECT_EQ(overridden.Label, "base");
}

struct BadText
{
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* text;
};

class GameDataBadTextTest : public ::testing::TestWithParam<BadText>
{
};

TEST_P(GameDataBadTextTest, ATextThatCannotBeReadLeavesTheValuesAndThrowsNothing)
{
    TuningData data;
    data.Init();
    // A text is applied whole or not at all: "UnknownField" holds a valid Lives of 9 next to an
    // unknown key, and Lives still stays at 3.
    EXPECT_NO_THROW(data.SetJson(GetParam().text));
    EXPECT_EQ(data.Lives, 3);
    EXPECT_FLOAT_EQ(data.Speed, 1.5f);
    EXPECT_EQ(data.Label, "base");
}

INSTANTIATE_TEST_SUITE_P(Texts, GameDataBadTextTest,
                         ::testing::Values(BadText{"NotJson", "{\"Lives\": "}, BadText{"Empty", ""},
                                           BadText{"UnknownField", R"({"Lives": 9, "Armour": 2})"},
                                           BadText{"WrongType", R"({"Lives": "nine"})"},
                                           BadText{"NotAnObject", "[9]"}),
                         [](const ::testing::TestParamInfo<BadText>& i_Info)
                         { return std::string(i_Info.param.name); });

TEST(GameDataRemoteSettingsTest, TheFieldsRoundTripThroughTheirJsonText)
{
    TuningData source;
    source.Init(R"({"Lives": 7, "Speed": 2.5, "Label": "remote"})");
    const std::string pretty = source.SettingsJsonParsedPretty();
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    EXPECT_EQ(source.SettingsJsonParsedNonPretty().find('\n'), std::string::npos);

    TuningData copy;
    copy.Init();
    copy.SetSettingsJsonParsedPretty(pretty);
    EXPECT_EQ(copy.Lives, 7);
    EXPECT_FLOAT_EQ(copy.Speed, 2.5f);
    EXPECT_EQ(copy.Label, "remote");
    // Comparing the compact texts covers every described field at once.
    EXPECT_EQ(copy.SettingsJsonParsedNonPretty(), source.SettingsJsonParsedNonPretty());
}

} // namespace
