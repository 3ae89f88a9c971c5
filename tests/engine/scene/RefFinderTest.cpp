/*
 * Checks how a component gets its references to other objects of its subtree through a RefFinder
 * before it wakes. Two small components defined here ask for controls by name or by type, and are
 * registered under names that the JSON documents use. The tests load such documents as scenes or
 * instantiate them as prefabs, then look at what was found, in which order, and at the error that
 * stops a load when something required is missing.
 */
#include "SceneFixture.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RefFinder.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace scene_test
{
namespace
{

// Finds its controls by name, and logs when it does so and what it saw when it woke.
class Controls : public rk::Component
{
public:
    rk::Ref<Sink> start;
    rk::Ref<Sink> extra;
    rk::Ref<rk::GameObject> panel;
    std::vector<Sink*> all;
    // Start and Panel are asked for with Require, which fails the load when nothing matches, while
    // Optional leaves Extra empty. The log lines here and in Awake let a test see which of the two
    // ran first.
    void SetRefs(rk::RefFinder& refs)
    {
        start = refs.Require<Sink>("Start");
        extra = refs.Optional<Sink>("Extra");
        panel = refs.Require<rk::GameObject>("Panel");
        all = refs.AllInChildren<Sink>();
        Log().push_back(name() + ".SetRefs");
    }
    void Awake() override
    {
        Log().push_back(name() + ".Awake start=" + (start ? std::to_string(start->count) : "none"));
    }
};

// Takes the first probe in its subtree.
class ProbeUser : public rk::Component
{
public:
    rk::Ref<Probe<0>> probe;
    void SetRefs(rk::RefFinder& refs) { probe = refs.RequireInChildren<Probe<0>>(); }
};

class RefFinderTest : public SceneFixture
{
protected:
    // The documents name these two types, so both have to be registered before a test body loads
    // anything.
    RefFinderTest()
    {
        rk::TypeRegistry::Instance().RegisterComponent<Controls>("Controls");
        rk::TypeRegistry::Instance().RegisterComponent<ProbeUser>("ProbeUser");
    }
};

// A screen whose controls sit at different depths; two objects are called "Start".
const char* kScreen = R"({"format": 1, "objects": [{"name": "Screen",
    "components": [{"type": "Sink", "count": 1}, {"type": "Controls"}],
    "children": [
        {"name": "Panel", "active": false, "children": [
            {"name": "Row", "children": [{"name": "Start", "components": [{"type": "Sink", "count": 2}]}]}]},
        {"name": "Start", "components": [{"type": "Sink", "count": 3}]}]}]})";

TEST_F(RefFinderTest, FindsControlsDepthFirstInHierarchyOrderBeforeAnythingWakes)
{
    LoadInline(kScreen);
    auto* controls = At("Screen")->GetComponent<Controls>();
    ASSERT_NE(controls, nullptr);
    // The deep one under the first child comes before the shallow one under the second.
    ASSERT_TRUE(controls->start);
    EXPECT_EQ(controls->start->count, 2);
    EXPECT_FALSE(controls->extra);
    // Panel is inactive, yet both it and the Start below it are found: the search does not skip
    // inactive objects.
    EXPECT_EQ(controls->panel.Get(), At("Screen/Panel"));
    // The component's own object counts here and comes first: 1 is Screen, 2 the Start under
    // Panel/Row, 3 the Start directly under Screen.
    ASSERT_EQ(controls->all.size(), 3u);
    EXPECT_EQ(controls->all[0]->count, 1);
    EXPECT_EQ(controls->all[1]->count, 2);
    EXPECT_EQ(controls->all[2]->count, 3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Screen.SetRefs", "Screen.Awake start=2"}));
}

TEST_F(RefFinderTest, OwnObjectIsNotOneOfItsNamedControls)
{
    LoadInline(R"({"format": 1, "objects": [{"name": "Start",
        "components": [{"type": "Sink", "count": 1}, {"type": "Controls"}],
        "children": [{"name": "Panel"}, {"name": "Start", "components": [{"type": "Sink", "count": 5}]}]}]})");
    // The searching object is itself called Start and has a Sink with count 1; getting 5 shows
    // that the search by name leaves it out.
    EXPECT_EQ(At("Start")->GetComponent<Controls>()->start->count, 5);
}

TEST_F(RefFinderTest, SubtreeSearchIncludesTheObjectItself)
{
    LoadInline(R"({"format": 1, "objects": [{"name": "Toggle",
        "components": [{"type": "ProbeUser"}, {"type": "Normal", "value": 1}],
        "children": [{"name": "Knob", "components": [{"type": "Normal", "value": 2}]}]}]})");
    // Unlike the search by name, this one may match a component on the same object: 1 is Toggle's
    // own value, 2 would be Knob's.
    EXPECT_EQ(At("Toggle")->GetComponent<ProbeUser>()->probe->value, 1);
}

struct MissingCase
{
    const char* label;
    const char* document;
    const char* path;
    const char* message;
};

// The expected path leads to the component that asked, not to where the control should have been.
// In the first case Screen is entry 1 of objects and Controls is its component 1, hence
// /objects/1/components/1.
const MissingCase kMissing[] = {
    {"no object of the name",
     R"({"format": 1, "objects": [{"name": "Ok"}, {"name": "Screen", "components": [{"type": "Normal"},
        {"type": "Controls"}], "children": [{"name": "Panel"}, {"name": "Stop"}]}]})",
     "/objects/1/components/1", R"(missing control "Start")"},
    {"object without the type",
     R"({"format": 1, "objects": [{"name": "Screen", "components": [{"type": "Controls"}],
        "children": [{"name": "Panel"}, {"name": "Start", "components": [{"type": "Normal"}]}]}]})",
     "/objects/0/components/0", R"(control "Start" has no Sink)"},
    {"no object of the type in the subtree",
     R"({"format": 1, "objects": [{"name": "Root", "children": [{"name": "Toggle",
        "components": [{"type": "ProbeUser"}], "children": [{"name": "Knob", "components": [{"type": "Late"}]}]}]}]})",
     "/objects/0/children/0/components/0", "missing control of type Normal"},
};

class MissingControlTest : public RefFinderTest, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingControlTest, StopsTheLoadNamingFilePathAndControlAndLeavesNothing)
{
    // Something must already be in the world to show that the failed load leaves it alone, besides
    // adding nothing of its own.
    LoadInline(R"({"format": 1, "objects": [{"name": "Survivor"}]})");
    const MissingCase& c = GetParam();
    const rk::SceneError error = LoadFailure(c.document);
    EXPECT_EQ(error.file(), "inline.json");
    EXPECT_EQ(error.jsonPath(), c.path);
    EXPECT_EQ(error.message(), c.message);
    ExpectOnlyTheSurvivor();
}

INSTANTIATE_TEST_SUITE_P(Documents, MissingControlTest, ::testing::ValuesIn(kMissing), LabelName{});

TEST_F(RefFinderTest, EveryInstanceOfAPrefabFindsItsOwnControls)
{
    const auto prefab = rk::Prefab::FromText(kScreen);
    rk::GameObject* first = rk::Instantiate(*prefab);
    rk::GameObject* second = rk::Instantiate(*prefab);
    rk::GameObject* copy = rk::Instantiate(*first);
    // The third screen is copied from a live one whose references are already filled, and it too
    // must end up with the Start of its own tree.
    for (rk::GameObject* screen : {first, second, copy})
    {
        auto* controls = screen->GetComponent<Controls>();
        ASSERT_TRUE(controls->start);
        EXPECT_EQ(controls->start->gameObject()->transform()->root(), screen->transform());
        EXPECT_EQ(controls->start->count, 2);
    }
}

TEST_F(RefFinderTest, PrefabInstanceInASceneFindsItsControlsAndItsErrorsNameBothFiles)
{
    WriteAsset("ui/Screens.json", kScreen);
    LoadInline(
        R"({"format": 1, "objects": [{"name": "Canvas", "children": [{"prefab": "ui/Screens.json"}]}]})");
    EXPECT_EQ(At("Canvas/Screen")->GetComponent<Controls>()->start->count, 2);

    WriteAsset("ui/Broken.json", R"({"format": 1, "objects": [{"name": "Screen",
        "components": [{"type": "Controls"}], "children": [{"name": "Panel"}]}]})");
    // The objects of the first load are counted in, so the failing load must return to this number
    // and not to zero.
    const std::size_t before = AllObjects().size();
    const rk::SceneError error = LoadFailure(R"({"format": 1, "objects": [{"prefab": "ui/Broken.json"}]})");
    EXPECT_EQ(error.jsonPath(), "/objects/0");
    EXPECT_NE(error.message().find(R"(ui/Broken.json: /objects/0/components/0: missing control "Start")"),
              std::string::npos)
        << error.what();
    EXPECT_EQ(AllObjects().size(), before);
}

} // namespace
} // namespace scene_test
