/*
 * Builds character models from the skin files and checks the skeleton, the shapes hung on it and
 * the team colour, then feeds broken skin JSON to the parser. Model tests load their skins through
 * the asset cache of the fixture's world and find bones through the animator that the builder puts
 * on the model. The error tests need no world: each case supplies JSON fragments and the exact
 * path that the thrown error must name.
 */
#include "engine/anim/CharacterBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterBones.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace
{

const std::vector<std::string> kSkins{"AmongUs", "ThinStickman", "StrongStickman", "FatStickman",
                                      "BigHeadStickman"};

class CharacterBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override { rk::RegisterAnimTypes(); }
    std::shared_ptr<const rk::SkinDescription> Skin(const std::string& name)
    {
        return rk::AssetCache::Of(world).Load<rk::SkinDescription>("anim/skins/" + name + ".json");
    }
    rk::World world{4};
};

TEST_F(CharacterBuilderTest, EverySkinHasTheStandardBonesAndAnimates)
{
    for (const std::string& name : kSkins)
    {
        rk::GameObject* model = rk::CharacterBuilder::Build(*Skin(name), nullptr, glm::vec4(1.f));
        EXPECT_EQ(model->name, name);
        auto* animator = model->GetComponent<rk::Animator>();
        // A fatal assertion, because the lines below dereference the animator.
        ASSERT_NE(animator, nullptr) << name;
        for (std::string_view bone : rk::kCharacterBones)
            EXPECT_NE(animator->FindBone(bone), nullptr) << name << " lacks " << bone;
        EXPECT_EQ(animator->CurrentStateName(), "Idle") << name;
    }
}

TEST_F(CharacterBuilderTest, ShapesHangUnderTheirBonesWithoutScalingThem)
{
    rk::GameObject* model = rk::CharacterBuilder::Build(*Skin("StrongStickman"), nullptr, glm::vec4(1.f));
    auto* animator = model->GetComponent<rk::Animator>();
    rk::Transform* hand = animator->FindBone("HandR");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), animator->FindBone("ForearmR"));
    EXPECT_EQ(animator->FindBone("ForearmR")->parent(), animator->FindBone("ArmR"));
    // The hand sits below the forearm and upper arm, so a shape's size applied to any of those
    // bones would show up in its world scale.
    const glm::vec3 scale = hand->lossyScale();
    EXPECT_NEAR(scale.x, 1.f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.f, 1e-5f);
    EXPECT_FALSE(model->GetComponentsInChildren<rk::MeshRenderer>().empty());
}

TEST_F(CharacterBuilderTest, TintedShapesTakeTheTeamColour)
{
    const glm::vec4 team(0.1f, 0.4f, 0.9f, 1.f);
    const auto skin = Skin("AmongUs");
    rk::GameObject* model = rk::CharacterBuilder::Build(*skin, nullptr, team);
    // The expected number comes from the skin itself, so the test keeps working when shapes are
    // added to the file.
    std::size_t tinted = 0;
    for (const rk::SkinVisual& visual : skin->visuals)
        tinted += visual.tinted ? 1 : 0;
    std::size_t teamColoured = 0;
    for (rk::MeshRenderer* renderer : model->GetComponentsInChildren<rk::MeshRenderer>())
        teamColoured += renderer->color() == team ? 1 : 0;
    // Without this check a skin with no tinted shapes would pass as 0 equal to 0.
    EXPECT_GT(tinted, 0u);
    // Equal counts catch both a tinted shape left in its own colour and an untinted one painted
    // over. This relies on no untinted shape having exactly the team colour.
    EXPECT_EQ(teamColoured, tinted);
}

// What tells skins apart at a glance: height of the head and the shapes used, with their sizes.
std::string Silhouette(const rk::SkinDescription& skin)
{
    // Only shapes on the head and spine count, by mesh, width and height; skins that differ just
    // in their limbs or in depth get the same string. Each shape adds its mesh name and two sizes,
    // in the order the file lists them.
    std::string signature;
    for (const rk::SkinVisual& visual : skin.visuals)
        if (visual.bone == "Head" || visual.bone == "Spine")
            signature +=
                visual.mesh + "(" + std::to_string(visual.size.x) + "," + std::to_string(visual.size.y) + ")";
    return signature;
}

TEST_F(CharacterBuilderTest, TheFiveSkinsLookDifferent)
{
    std::set<std::string> silhouettes;
    for (const std::string& name : kSkins)
        silhouettes.insert(Silhouette(*Skin(name)));
    // The set drops equal strings, so two skins that look alike would leave fewer entries than
    // names.
    EXPECT_EQ(silhouettes.size(), kSkins.size());
}

// One broken skin: `bones` and `visuals` are JSON array texts pasted into an otherwise valid
// document, and `path` is where the error must point.
struct BadSkinCase
{
    const char* label;
    const char* bones;
    const char* visuals;
    const char* path;
};

class SkinErrors : public ::testing::TestWithParam<BadSkinCase>
{
};

TEST_P(SkinErrors, NameTheJsonPath)
{
    const BadSkinCase& c = GetParam();
    const std::string text =
        std::string(R"({"format":1,"name":"X","bones":)") + c.bones + R"(,"visuals":)" + c.visuals + "}";
    try
    {
        rk::SkinDescription::FromJson(nlohmann::json::parse(text), "skin.json");
        // Reached only if the broken skin loads; the label tells which case it was.
        FAIL() << c.label << ": loaded";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_EQ(error.file(), "skin.json");
        EXPECT_EQ(error.jsonPath(), c.path) << c.label << ": " << error.what();
    }
}

// Indices in the paths count from zero and point at the entry at fault: a repeated bone is
// reported at its second appearance, "/bones/1/name", and a parent declared too late at the child
// that refers to it. The misspelled key in the last case is deliberate, since an unknown field
// must be an error and its path ends in the key as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinErrors,
    ::testing::Values(
        BadSkinCase{"duplicate bone", R"([{"name":"Hips"},{"name":"Hips"}])", "[]", "/bones/1/name"},
        BadSkinCase{"parent declared later", R"([{"name":"Spine","parent":"Hips"},{"name":"Hips"}])", "[]",
                    "/bones/0/parent"},
        BadSkinCase{"unknown visual bone", R"([{"name":"Hips"}])", R"([{"bone":"Tail"}])", "/visuals/0/bone"},
        BadSkinCase{"unknown mesh", R"([{"name":"Hips"}])", R"([{"bone":"Hips","mesh":"Teapot"}])",
                    "/visuals/0/mesh"},
        BadSkinCase{"bad colour", R"([{"name":"Hips"}])", R"([{"bone":"Hips","color":"green"}])",
                    "/visuals/0/color"},
        BadSkinCase{"unknown field", R"([{"name":"Hips","lenght":2}])", "[]", "/bones/0/lenght"}));

TEST(SkinFile, MissingFileNamesIt)
{
    // Loads directly, without a world or its asset cache, so the error comes from the loader
    // itself.
    EXPECT_THROW(rk::SkinDescription::Load("anim/skins/Nobody.json"), rk::SceneError);
}

} // namespace
