/*
 * Loads scene documents written inline and checks what they build: properties, hierarchy,
 * references, and the order in which components wake. A table of broken documents then checks that
 * a failed load reports one error with its JSON path and leaves the earlier scene alone. The last
 * tests cover the limits on size and nesting, which are checked on text built in the test.
 * Components write to the shared log as they wake, so several tests clear it or slice it before
 * comparing.
 */
#include "SceneFixture.h"

#include "engine/core/Application.h"
#include "engine/scene/AssetDocument.h"

#include <gtest/gtest.h>

namespace scene_test
{
namespace
{

using SceneLoaderTest = SceneFixture;

TEST_F(SceneLoaderTest, BuildsObjectsWithTheirPropertiesAndHierarchy)
{
    LoadInline(R"({"format": 1, "objects": [
        {"name": "Root", "tag": "Player", "layer": 4, "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
         "components": [{"type": "Sink", "count": 9}],
         "children": [{"name": "Child", "active": false, "transform": {"rotation": [0, 90, 0]}},
                      {"name": "Named", "layer": "UI"}]}]})");
    rk::GameObject* root = At("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 4);
    EXPECT_EQ(root->transform()->localPosition(), glm::vec3(1, 2, 3));
    // glm::vec3(2) fills all three elements, so this matches [2, 2, 2].
    EXPECT_EQ(root->transform()->localScale(), glm::vec3(2));
    ASSERT_NE(root->GetComponent<Sink>(), nullptr);
    EXPECT_EQ(root->GetComponent<Sink>()->count, 9);
    EXPECT_EQ(root->GetComponent<Sink>()->typeName(), "Sink");
    rk::GameObject* child = At("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_NEAR(child->transform()->forward().x, 1.f, 1e-4f); // yaw 90: forward is +X
    // Compared through the name table, so the test does not depend on which number "UI" has.
    EXPECT_EQ(At("Root/Named")->layer, rk::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(world.ActiveScene().name(), "inline");
}

// An index in brackets counts from zero among siblings of one name, or among components of one
// type. Twin[1] is therefore the second Twin, and a plain Twin is the first. Linker sits in the
// last root and points both back at earlier objects and at itself.
TEST_F(SceneLoaderTest, ReferencesResolveByPathToObjectsTransformsAndComponents)
{
    LoadInline(R"({"format": 1, "objects": [
        {"name": "Managers", "children": [
            {"name": "Ads", "components": [{"type": "Sink", "count": 1}, {"type": "Sink", "count": 2}]},
            {"name": "Twin"}, {"name": "Twin", "components": [{"type": "Sink", "count": 5}]}]},
        {"name": "User", "components": [{"type": "Linker",
            "object": "@Managers/Ads", "transform": "@Managers/Twin[1]", "sink": "@Managers/Ads:Sink[1]",
            "peer": "@User:Linker", "list": ["@Managers", "@Managers/Twin", null]}]}]})");
    auto* linker = At("User")->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->object.Get(), At("Managers/Ads"));
    EXPECT_EQ(linker->transformRef.Get(), At("Managers/Twin[1]")->transform());
    EXPECT_NE(At("Managers/Twin[1]"), At("Managers/Twin"));
    // Must hold before the next line dereferences the reference.
    ASSERT_TRUE(linker->sink);
    // Ads wears two Sinks with counts 1 and 2; Sink[1] is the second.
    EXPECT_EQ(linker->sink->count, 2);
    EXPECT_EQ(linker->peer.Get(), linker);
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[0].Get(), At("Managers"));
    EXPECT_EQ(linker->list[1].Get(), At("Managers/Twin"));
    // A null in a list keeps its slot as an empty reference, which is why the size above is 3.
    EXPECT_FALSE(linker->list[2]);
}

// "@A" names no component, so the field's own type decides what is picked from A: here its Sink,
// with count 4.
TEST_F(SceneLoaderTest, ComponentFieldPointedAtAnObjectTakesItsFirstComponentOfThatType)
{
    LoadInline(R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink", "count": 4}]},
        {"name": "B", "components": [{"type": "Linker", "sink": "@A"}]}]})");
    ASSERT_TRUE(At("B")->GetComponent<Linker>()->sink);
    EXPECT_EQ(At("B")->GetComponent<Linker>()->sink->count, 4);
}

TEST_F(SceneLoaderTest, WakeFollowsExecutionOrderAcrossTheFileWithTiesInFileOrder)
{
    LoadInline(R"({"format": 1, "objects": [
        {"name": "n1", "components": [{"type": "Normal"}],
         "children": [{"name": "late", "components": [{"type": "Late"}]}]},
        {"name": "early", "components": [{"type": "Early"}]},
        {"name": "n2", "components": [{"type": "Normal"}]},
        {"name": "off", "active": false, "components": [{"type": "Early"}]},
        {"name": "disabled", "components": [{"type": "Early", "enabled": false}]}]})");
    // Awake and OnEnable run per component; a disabled one wakes without being enabled.
    const std::vector<std::string> woken{"early.Awake", "early.OnEnable", "disabled.Awake",
                                         "n1.Awake",    "n1.OnEnable",    "n2.Awake",
                                         "n2.OnEnable", "late.Awake",     "late.OnEnable"};
    // "late" is nested under n1 and stands before "early" in the file, yet wakes last, because
    // execution order is compared over the whole document and not per branch. n1 and n2 tie, so
    // file order decides. "off" is missing because its object is inactive.
    EXPECT_EQ(Log(), woken);
    world.RunFrame(0.02f);
    // Start waits for the first frame. Skipping the nine entries logged by the load leaves only
    // what that frame added; "disabled" is not among them.
    const std::vector<std::string> started(Log().begin() + static_cast<long>(woken.size()), Log().end());
    EXPECT_EQ(started, (std::vector<std::string>{"early.Start", "n1.Start", "n2.Start", "late.Start"}));
    Log().clear();
    // Activating the object wakes its component inside the call, with no frame in between.
    At("off")->SetActive(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(SceneLoaderTest, AwakeSeesEveryFieldAndReferenceAlreadyRead)
{
    // The linker comes first in the file and wakes first; its target was built after it.
    LoadInline(R"({"format": 1, "objects": [{"name": "L", "components": [{"type": "Linker", "sink": "@S"}]},
        {"name": "S", "components": [{"type": "Sink", "count": 11}]}]})");
    // Linker logs the count it sees through its reference during Awake. The value 11 proves that
    // the reference was resolved and that the target's fields were filled in by then.
    EXPECT_EQ(Log(), (std::vector<std::string>{"L.Awake sink.count=11"}));
}

// Each broken document: the JSON path and message it must report.
struct BrokenCase
{
    // Becomes part of the test's name through LabelName, so labels must still differ once spaces
    // and signs have turned into '_'.
    const char* label;
    const char* document;
    // Compared in full, with array positions counted from zero. Empty when the error belongs to no
    // single element, as when the text does not parse.
    const char* path;
    // Only a part of the message; the rest may vary.
    const char* message;
};

// Several cases put a valid element before the broken one, so that the path has to carry the right
// index: a good Sink at 0 and "Nope" at 1 must give components/1. The number cases differ in where
// they fail: 1e308 fits a double but not a float, so the field is named, while 1e999 fits no
// double and fails with an empty path.
const BrokenCase kBroken[] = {
    {"bad JSON", R"({"format": 1, "objects": [)", "", "invalid JSON"},
    {"no format", R"({"objects": []})", "/format", "missing format"},
    {"future format", R"({"format": 2, "objects": []})", "/format", "unsupported format 2"},
    {"format as text", R"({"format": "1", "objects": []})", "/format", "unsupported format"},
    {"not an object", R"([1, 2])", "", "expected a JSON object"},
    {"objects not a list", R"({"format": 1, "objects": {}})", "/objects", "expected an array"},
    {"unknown top-level key", R"({"format": 1, "objects": [], "extra": 1})", "/extra",
     R"(unknown field "extra")"},
    {"object not an object", R"({"format": 1, "objects": [{"name": "A"}, 3]})", "/objects/1",
     "expected an object"},
    {"unknown object key", R"({"format": 1, "objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
     R"(unknown field "colour")"},
    {"unknown component type",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink"}, {"type": "Nope"}]}]})",
     "/objects/0/components/1/type", R"(unknown component type "Nope")"},
    {"component without type", R"({"format": 1, "objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "/objects/0/components/0/type", "missing component type"},
    {"unknown component field",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink", "cnt": 1}]}]})",
     "/objects/0/components/0/cnt", R"(unknown field "cnt")"},
    {"wrong value type",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Normal"}, {"type": "Sink", "speed": "fast"}]}]})",
     "/objects/0/components/1/speed", R"(expected a number, got "fast")"},
    {"deep wrong value",
     R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B", "transform": {"position": [0, "x", 0]}}]}]})",
     "/objects/0/children/0/transform/position/1", "expected a number"},
    {"dangling reference",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Linker", "object": "@A/Missing"}]}]})",
     "/objects/0/components/0/object", "no object at @A/Missing"},
    {"missing component",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Linker", "sink": "@A:Sink"}]}]})",
     "/objects/0/components/0/sink", "no component Sink on @A"},
    {"reference of the wrong type",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Linker", "sink": "@A:Linker"}]}]})",
     "/objects/0/components/0/sink", "is not"},
    {"reference not a path",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Linker", "object": "A"}]}]})",
     "/objects/0/components/0/object", "expected a reference"},
    {"layer out of range", R"({"format": 1, "objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer",
     "layer out of range"},
    {"unknown layer", R"({"format": 1, "objects": [{"name": "A", "layer": "Nowhere"}]})", "/objects/0/layer",
     "unknown layer"},
    {"children not a list", R"({"format": 1, "objects": [{"name": "A", "children": 1}]})",
     "/objects/0/children", "expected an array"},
    {"missing prefab file", R"({"format": 1, "objects": [{"prefab": "prefabs/None.json"}]})",
     "/objects/0/prefab", "cannot open the file"},
    {"prefab outside the assets folder", R"({"format": 1, "objects": [{"prefab": "../secret.json"}]})",
     "/objects/0/prefab", "not a path inside the assets folder"},
    {"number beyond the float range",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink", "speed": 1e308}]}]})",
     "/objects/0/components/0/speed", "number out of range for a float"},
    {"vector element beyond the float range",
     R"({"format": 1, "objects": [{"name": "A", "transform": {"position": [0, -1e39, 0]}}]})",
     "/objects/0/transform/position/1", "number out of range for a float"},
    {"number beyond any double",
     R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink", "speed": 1e999}]}]})", "",
     "number overflow"},
};

// Joins the fixture with a parameter, so each row of kBroken runs as its own test with a new world
// and folder.
class BrokenDocumentTest : public SceneFixture, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenDocumentTest, StopsWithOneErrorAndLeavesNothingOfTheLoad)
{
    // A scene already loaded must survive the failed load untouched.
    LoadInline(R"({"format": 1, "objects": [{"name": "Survivor", "components": [{"type": "Normal"}]}]})");
    // The survivor's own waking was logged by the load above. Once that is cleared, any entry left
    // at the end comes from the failed load.
    Log().clear();
    const BrokenCase& c = GetParam();
    const rk::SceneError error = LoadFailure(c.document);
    EXPECT_EQ(error.file(), "inline.json");
    EXPECT_EQ(error.jsonPath(), c.path);
    // The whole error is printed on a mismatch, since the table holds only part of the message.
    EXPECT_NE(error.message().find(c.message), std::string::npos) << error.what();
    ExpectOnlyTheSurvivor();
    EXPECT_EQ(world.ActiveScene().name(), "inline");
    EXPECT_EQ(world.Scenes().size(), 2u); // the surviving scene and the keep-alive one
}

INSTANTIATE_TEST_SUITE_P(Documents, BrokenDocumentTest, ::testing::ValuesIn(kBroken), LabelName{});

// Each object opens a brace and a children bracket, so 200 of them plus the outer two make 402
// levels. The brackets are all closed again, so depth is the only thing wrong with the document.
TEST_F(SceneLoaderTest, DeeplyNestedObjectsAreRejectedNotOverflowed)
{
    std::string document = R"({"format": 1, "objects": [)";
    for (int i = 0; i < 200; ++i)
        document += R"({"name": "n", "children": [)";
    for (int i = 0; i < 200; ++i)
        document += "]}";
    document += "]}";
    const rk::SceneError error = LoadFailure(document);
    EXPECT_NE(error.message().find("nested more than"), std::string::npos) << error.what();
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(SceneLoaderTest, DocumentsOverTheSizeOrNestingLimitAreRefusedBeforeATreeIsBuilt)
{
    struct Case
    {
        const char* name;
        std::string document;
        std::string message;
    };
    // Spaces between brackets are valid JSON. The padding alone fills kMaxBytes and the text
    // around it goes past the limit, while nesting stays at two levels, so only the size can cause
    // the refusal.
    const std::string bigButFlat =
        R"({"format": 1, "objects": [)" + std::string(rk::AssetDocument::kMaxBytes, ' ') + "]}";
    // Never closed, so this is broken JSON as well; the expected message shows that the depth is
    // noticed first.
    const std::string brackets(100000, '[');
    std::string deepInAField =
        R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Sink", "speed": )";
    // The field's brackets reach kMaxNesting by themselves, and the five levels around them
    // (document, objects, object, components, component) take the total past it. Objects are
    // barely nested here, so the limit has to count levels inside field values too.
    deepInAField +=
        std::string(rk::AssetDocument::kMaxNesting, '[') + std::string(rk::AssetDocument::kMaxNesting, ']');
    deepInAField += "}]}]}";
    // The messages spell out the limits as 4 MB and 256, so they must be changed along with the
    // constants.
    const std::vector<Case> cases{
        {"over the size limit", bigButFlat, "over the limit of 4 MB"},
        {"a file of brackets", brackets, "nested more than 256 levels deep"},
        {"deep in one field", deepInAField, "nested more than 256 levels deep"},
    };
    for (const Case& c : cases)
    {
        const rk::SceneError error = LoadFailure(c.document);
        EXPECT_EQ(error.file(), "inline.json") << c.name;
        EXPECT_NE(error.message().find(c.message), std::string::npos) << c.name << ": " << error.what();
    }
    // Checked once after all three loads, as no scene was loaded before them.
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(SceneLoaderTest, BracketsInsideStringsDoNotCountAsNesting)
{
    // Ten more than the limit, so the load would be refused if these were counted.
    const std::string brackets(rk::AssetDocument::kMaxNesting + 10, '[');
    // In the raw string, \" is a JSON escape: the tag goes on after it, and the two brackets that
    // follow are still text. A scan that took that quote for the end of the string would misjudge
    // the rest.
    LoadInline(R"({"format": 1, "objects": [{"name": "A", "tag": ")" + brackets + R"(\"[["}]})");
    // Parsing drops the backslash, leaving a plain quote in the tag.
    EXPECT_EQ(At("A")->tag, brackets + "\"[[");
}

} // namespace
} // namespace scene_test
