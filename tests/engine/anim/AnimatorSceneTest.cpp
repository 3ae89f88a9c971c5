/*
 * Builds a small prefab in memory from JSON text, instantiates it, and checks how an animator
 * component takes its controller from the file that the JSON names. The same helper text serves
 * the working path and the failing one, with only the controller path changed. The fixture
 * registers the anim types before each test, ahead of any prefab being instantiated.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

std::string ModelWithController(const std::string& controller)
{
    return R"({"format": 1, "objects": [ {
      "name": "Model",
      "components": [ { "type": "Animator", "controller": ")" +
           controller + R"(", "speed": 1.5 } ],
      "children": [ { "name": "Hips" } ] } ]})";
}

class AnimatorScene : public ::testing::Test
{
protected:
    void SetUp() override { rk::RegisterAnimTypes(); }
    rk::World world{7};
};

TEST_F(AnimatorScene, AnimatorLoadsItsControllerFromTheFile)
{
    // The prefab is parsed from text, but the controller path inside it is loaded from a real
    // asset, so the states checked below come from that file.
    const rk::Prefab prefab(nlohmann::json::parse(ModelWithController("anim/controllers/Character.json")),
                            "model.json");
    rk::GameObject* model = rk::Instantiate(prefab);
    auto* animator = model->GetComponent<rk::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_TRUE(animator->HasState("StrikeAction"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorScene, MissingControllerStopsTheLoadNamingTheField)
{
    const rk::Prefab prefab(nlohmann::json::parse(ModelWithController("anim/controllers/Missing.json")),
                            "model.json");
    try
    {
        rk::Instantiate(prefab);
        // Reached only when nothing was thrown; FAIL returns from the test, so the handler below
        // sees only a real load error.
        FAIL() << "instantiated";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_EQ(error.file(), "model.json");
        EXPECT_NE(error.jsonPath().find("controller"), std::string::npos) << error.what();
    }
}

} // namespace
