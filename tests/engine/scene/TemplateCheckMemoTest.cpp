#include "SceneFixture.h"

#include "engine/core/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TemplateCheckMemo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace scene_test
{
namespace
{

constexpr const char* kTemplateName = "levels/Checked.json";
// A user layer the tests name and rename; given back its old name after each test.
constexpr int kNamedLayer = 20;

// A template whose root wears a Sink, lies on the named layer and holds the part prefab.
const char* kTemplate = R"({"format": 1, "objects": [{"name": "Checked", "layer": "Checked",
    "components": [{"type": "Sink", "count": 4}], "children": [{"prefab": "prefabs/Part.json"}]}]})";
const char* kPart = R"({"format": 1, "objects": [{"name": "Part", "components": [{"type": "Sink"}]}]})";

// What checking a prefab comes to: "" when it passes, else the error text.
std::string Outcome(const std::function<void()>& check)
{
    try
    {
        check();
        return "";
    }
    catch (const rk::SceneError& error)
    {
        return error.what();
    }
}

class TemplateCheckMemoTest : public SceneFixture
{
public:
    // Rewrites the part prefab the template holds.
    void WritePart(const std::string& text) { WriteAsset("prefabs/Part.json", text); }
    // Removes the part prefab's file.
    void RemovePart() { std::filesystem::remove(m_Assets / "prefabs/Part.json"); }

protected:
    TemplateCheckMemoTest()
        : m_OldLayerName(rk::LayerMask::LayerToName(kNamedLayer)),
          memo(
              [](const rk::Prefab& prefab, const rk::GameObject& root)
              {
                  if (!root.GetComponent<Sink>())
                      throw rk::SceneError(prefab.fileName(), "/objects/0",
                                           "a checked template needs a Sink");
              })
    {
        rk::LayerMask::SetLayerName(kNamedLayer, "Checked");
        WritePart(kPart);
    }
    ~TemplateCheckMemoTest() override { rk::LayerMask::SetLayerName(kNamedLayer, m_OldLayerName); }

    // Checks a template made of `text` through the memo; "" when it passes, else the error.
    std::string Check(const std::string& text)
    {
        return Outcome([&] { memo.Check(*rk::Prefab::FromText(text, kTemplateName)); });
    }
    // What the check says without any memo.
    std::string CheckUnremembered(const std::string& text)
    {
        return Outcome(
            [&]
            {
                rk::CheckInstantiate(*rk::Prefab::FromText(text, kTemplateName),
                                     [](const rk::GameObject& root)
                                     {
                                         if (!root.GetComponent<Sink>())
                                             throw rk::SceneError(kTemplateName, "/objects/0",
                                                                  "a checked template needs a Sink");
                                     });
            });
    }

    std::string m_OldLayerName;
    rk::TemplateCheckMemo memo;
};

TEST_F(TemplateCheckMemoTest, AnUnchangedTemplateIsBuiltForTheCheckOnce)
{
    ASSERT_EQ(Check(kTemplate), "");
    EXPECT_EQ(memo.builds(), 1u);
    // Met again, even as a new prefab loaded from the same text in a new world, it is not built.
    EXPECT_EQ(Check(kTemplate), "");
    {
        rk::World other{11};
        EXPECT_EQ(Check(kTemplate), "");
    }
    EXPECT_EQ(memo.builds(), 1u);
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(TemplateCheckMemoTest, SkippingTheCheckLeavesTheRandomSequenceAsBuildingDoes)
{
    ASSERT_EQ(Check(kTemplate), "");
    const std::mt19937 before = world.random();
    ASSERT_EQ(Check(kTemplate), "");
    EXPECT_EQ(world.random(), before);
}

// A template refused by the build or by the inspection.
struct RefusedCase
{
    const char* label;
    std::string text;
    // What the message must say.
    std::string message;
};

class RefusedTemplateTest : public TemplateCheckMemoTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedTemplateTest, IsRefusedOnEveryCheckWithTheErrorOfAnUnrememberedCheck)
{
    const std::string expected = CheckUnremembered(GetParam().text);
    EXPECT_NE(expected.find(GetParam().message), std::string::npos) << expected;
    EXPECT_EQ(Check(GetParam().text), expected);
    EXPECT_EQ(Check(GetParam().text), expected);
    EXPECT_EQ(memo.builds(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RefusedTemplateTest,
    ::testing::Values(RefusedCase{"unknown component",
                                  R"({"format": 1, "objects": [{"components": [{"type": "Sink"}],
                        "children": [{"components": [{"type": "NoSuchThing"}]}]}]})",
                                  "unknown component type \"NoSuchThing\""},
                      RefusedCase{"missing part",
                                  R"({"format": 1, "objects": [{"components": [{"type": "Sink"}],
                        "children": [{"prefab": "prefabs/None.json"}]}]})",
                                  "cannot open the file"},
                      RefusedCase{"refused by the inspection",
                                  R"({"format": 1, "objects": [{"name": "Bare"}]})",
                                  "a checked template needs a Sink"}),
    LabelName{});

// Something a passed check read changes before the template is met again.
struct ChangeCase
{
    const char* label;
    std::function<void(TemplateCheckMemoTest&)> change;
    // What the next check says: "" when it passes, else part of the message.
    std::string message;
};

class ChangedTemplateTest : public TemplateCheckMemoTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangedTemplateTest, IsBuiltForTheCheckAgainAndRefusedWhenBroken)
{
    ASSERT_EQ(Check(kTemplate), "");
    GetParam().change(*this);
    // A world of its own, whose cache has not kept the assets the first check loaded.
    rk::World next{8};
    const std::string outcome = Check(kTemplate);
    EXPECT_EQ(memo.builds(), 2u);
    if (GetParam().message.empty())
        EXPECT_EQ(outcome, "");
    else
        EXPECT_NE(outcome.find(GetParam().message), std::string::npos) << outcome;
    EXPECT_EQ(outcome, CheckUnremembered(kTemplate));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedTemplateTest,
    ::testing::Values(ChangeCase{"part rewritten",
                                 [](TemplateCheckMemoTest& test)
                                 {
                                     test.WritePart(R"({"format": 1, "objects": [{"name": "Part",
                           "components": [{"type": "Sink", "count": 9}]}]})");
                                 },
                                 ""},
                      ChangeCase{"part broken",
                                 [](TemplateCheckMemoTest& test)
                                 {
                                     test.WritePart(R"({"format": 1, "objects": [{"name": "Part",
                           "components": [{"type": "NoSuchThing"}]}]})");
                                 },
                                 "unknown component type \"NoSuchThing\""},
                      ChangeCase{"part removed", [](TemplateCheckMemoTest& test) { test.RemovePart(); },
                                 "cannot open the file"},
                      ChangeCase{"layer renamed",
                                 [](TemplateCheckMemoTest&)
                                 { rk::LayerMask::SetLayerName(kNamedLayer, "Renamed"); },
                                 "unknown layer"}),
    LabelName{});

TEST_F(TemplateCheckMemoTest, AChangedTemplateOfTheSameNameIsCheckedAgain)
{
    ASSERT_EQ(Check(kTemplate), "");
    const std::string broken = R"({"format": 1, "objects": [{"name": "Checked",
        "components": [{"type": "Sink", "count": "four"}]}]})";
    EXPECT_EQ(Check(broken), CheckUnremembered(broken));
    EXPECT_NE(Check(broken), "");
    // The template as it first was is still remembered as passed; the broken one never is.
    EXPECT_EQ(Check(kTemplate), "");
    EXPECT_EQ(memo.builds(), 3u);
}

TEST_F(TemplateCheckMemoTest, AFixedTemplateIsRememberedOnceItPasses)
{
    WriteAsset("prefabs/Part.json",
               R"({"format": 1, "objects": [{"components": [{"type": "NoSuchThing"}]}]})");
    ASSERT_NE(Check(kTemplate), "");
    WriteAsset("prefabs/Part.json", kPart);
    // The first world's cache keeps the broken part it loaded.
    rk::World next{8};
    EXPECT_EQ(Check(kTemplate), "");
    EXPECT_EQ(Check(kTemplate), "");
    EXPECT_EQ(memo.builds(), 2u);
}

} // namespace
} // namespace scene_test
