/*
 * Checks that building a prefab from text gives the same result as parsing the whole text into a
 * document first and building from that. Each document in the table takes both routes, and the
 * result is flattened to one string, the written-out root or the error text, so that success and
 * failure compare alike. Two further tests cover a text above the size limit and several threads
 * asking one prefab for its root.
 */
#include "engine/scene/AssetDocument.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

namespace scene_test
{
namespace
{

constexpr const char* kName = "levels/Test.json";

// What making a prefab comes to: its root written out, or the error text.
std::string Outcome(const std::function<std::shared_ptr<const rk::Prefab>()>& make)
{
    try
    {
        // The prefix marks success, and the test looks for it with starts_with. root() is called
        // inside the try, so an error that shows up as late as that is caught as well.
        return "root " + make()->root().dump();
    }
    catch (const rk::SceneError& error)
    {
        return error.what();
    }
}

// The prefab built from the parsed document, as every prefab was made before text was checked unparsed.
std::string ParsedOutcome(const std::string& text)
{
    return Outcome(
        [&] { return std::make_shared<const rk::Prefab>(rk::AssetDocument::Parse(text, kName), kName); });
}

std::string TextOutcome(const std::string& text)
{
    return Outcome([&] { return rk::Prefab::FromText(text, kName); });
}

std::string Nested(int depth)
{
    // A depth of 3 gives [[[]]].
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct TextCase
{
    const char* label;
    std::string text;
    // Whether the document is a usable prefab.
    bool accepted;
};

class PrefabTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(PrefabTextTest, TextIsAcceptedOrRefusedExactlyAsItsParsedDocument)
{
    const std::string parsed = ParsedOutcome(GetParam().text);
    // Equal strings mean that both routes agree on the error text too, not just on refusing the
    // document. The check of the accepted flag catches both routes being wrong in the same way.
    EXPECT_EQ(TextOutcome(GetParam().text), parsed);
    EXPECT_EQ(parsed.starts_with("root "), GetParam().accepted) << parsed;
}

// The nested arrays already sit inside three levels, the document, the objects array and the root
// object, so kMaxNesting - 3 more bring the total to kMaxNesting, and kMaxNesting more go 3 above
// it. The labels become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Documents, PrefabTextTest,
    ::testing::Values(
        TextCase{"Plain", R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B"}]}]})", true},
        TextCase{"ObjectsFirst", R"({"objects": [{"name": "A"}], "format": 1})", true},
        TextCase{"RootNotAnObject", R"({"format": 1, "objects": [7]})", true},
        TextCase{"DeepButWithinTheLimit",
                 R"({"format": 1, "objects": [{"tags": )" + Nested(rk::AssetDocument::kMaxNesting - 3) +
                     "}]}",
                 true},
        TextCase{"TooDeep",
                 R"({"format": 1, "objects": [{"tags": )" + Nested(rk::AssetDocument::kMaxNesting) + "}]}",
                 false},
        TextCase{"OtherFormat", R"({"format": 2, "objects": [{}]})", false},
        TextCase{"FormatAsFloat", R"({"format": 1.0, "objects": [{}]})", false},
        TextCase{"FormatAsText", R"({"format": "1", "objects": [{}]})", false},
        TextCase{"NegativeFormat", R"({"format": -1, "objects": [{}]})", false},
        TextCase{"FormatAsObject", R"({"format": {"v": 1}, "objects": [{}]})", false},
        TextCase{"NoFormat", R"({"objects": [{}]})", false}, TextCase{"NoObjects", R"({"format": 1})", false},
        TextCase{"NoRoot", R"({"format": 1, "objects": []})", false},
        TextCase{"TwoRoots", R"({"format": 1, "objects": [{}, {}]})", false},
        TextCase{"ObjectsAsObject", R"({"format": 1, "objects": {"name": "A"}})", false},
        TextCase{"UnknownField", R"({"format": 1, "objects": [{}], "extra": true})", false},
        TextCase{"UnknownFieldAndNoFormat", R"({"aaa": 1, "objects": [{}]})", false},
        // A key given twice keeps its last value.
        TextCase{"ObjectsTwiceLastHasTwoRoots", R"({"format": 1, "objects": [{}], "objects": [{}, {}]})",
                 false},
        TextCase{"ObjectsTwiceLastHasOneRoot",
                 R"({"format": 1, "objects": [{}, {}], "objects": [{"name": "L"}]})", true},
        TextCase{"ObjectsTwiceOnlyTheFirstHasARoot", R"({"format": 1, "objects": [{}], "objects": []})",
                 false},
        TextCase{"FormatTwice", R"({"format": 1, "format": 2, "objects": [{}]})", false},
        TextCase{"TopLevelArray", R"([{"format": 1, "objects": [{}]}])", false},
        TextCase{"TopLevelText", R"("prefab")", false}, TextCase{"Empty", "", false},
        TextCase{"CutShort", R"({"format": 1, "objects": [{"name": )", false},
        TextCase{"TrailingText", R"({"format": 1, "objects": [{}]} and more)", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PrefabTextTest, AnOversizedTextIsRefusedBeforeItIsRead)
{
    // One byte over the limit. Blanks alone are not valid JSON either, so the test looks for MB in
    // the message to tell that the size was the reason.
    const std::string huge(static_cast<std::size_t>(rk::AssetDocument::kMaxBytes) + 1, ' ');
    EXPECT_EQ(TextOutcome(huge), ParsedOutcome(huge));
    EXPECT_NE(TextOutcome(huge).find("MB"), std::string::npos) << TextOutcome(huge);
}

TEST(PrefabTextTest, ThreadsFirstBuildingOneTemplateTogetherShareOneTree)
{
    const auto prefab = rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "Shared"}]})", kName);
    std::vector<const nlohmann::json*> roots(8);
    std::vector<std::thread> threads;
    // Each thread writes to its own slot, so no lock is needed, and the joins come before any slot
    // is read. The captured root refers to an element of the vector, which outlives the loop step
    // that started the thread.
    for (const nlohmann::json*& root : roots)
        threads.emplace_back([&] { root = &prefab->root(); });
    for (std::thread& thread : threads)
        thread.join();
    // Compares addresses: two trees with equal content would not pass.
    for (const nlohmann::json* root : roots)
        EXPECT_EQ(root, roots.front());
    EXPECT_EQ(roots.front()->at("name"), "Shared");
    EXPECT_EQ(prefab->fileName(), kName);
}

} // namespace
} // namespace scene_test
