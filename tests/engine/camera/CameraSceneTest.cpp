/*
 * Loads a small camera rig from JSON, runs one frame and checks where the rendering camera ends
 * up. The type registrations come first, because the scene text names its components by type.
 * Instantiate then builds the objects, and the checks before RunFrame cover values taken straight
 * from the JSON. The checks after it cover what the brain took from the shot during that frame:
 * position and field of view.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// A rig as a scene file writes it: a brain on the rendering camera and a shot framing a target.
const char* const kRig = R"({
  "format": 1,
  "objects": [ {
    "name": "Rig",
    "children": [
      { "name": "Target", "transform": { "position": [0, 1, 30] } },
      { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "CameraBrain", "defaultBlend": 0.5 } ] },
      { "name": "Shot", "components": [ {
          "type": "VirtualCamera", "priority": 12, "follow": "@Rig/Target", "lookAt": "@Rig/Target",
          "followOffset": [0, 4, -10], "followSpace": "TargetHeading", "fieldOfView": 40,
          "framing": { "enabled": true, "screenY": 0.7 } } ] }
    ]
  } ]
})";

TEST(CameraScene, RigLoadsFromAFileAndDrivesTheLens)
{
    rk::RegisterRenderTypes();
    rk::RegisterCameraTypes();
    rk::World world{6};
    const rk::Prefab prefab(nlohmann::json::parse(kRig), "rig.json");
    rk::GameObject* rig = rk::Instantiate(prefab);
    ASSERT_NE(rig, nullptr);
    auto* shot = rig->GetComponentInChildren<rk::VirtualCamera>();
    auto* brain = rig->GetComponentInChildren<rk::CameraBrain>();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(shot->priority, 12);
    EXPECT_EQ(shot->followSpace, rk::FollowSpace::TargetHeading);
    EXPECT_FLOAT_EQ(shot->framing.screenY, 0.7f);
    EXPECT_FLOAT_EQ(brain->defaultBlend, 0.5f);
    // The "@Rig/Target" path in the JSON has to arrive as a live reference to the object of that
    // name.
    ASSERT_TRUE(shot->follow);
    EXPECT_EQ(shot->follow->gameObject()->name, "Target");
    world.RunFrame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), shot);
    // The target stands at (0, 1, 30) without rotation, so the heading-space offset (0, 4, -10)
    // gives y = 1 + 4 = 5 and z = 30 - 10 = 20. One 0.1 s frame reaches this in full despite the
    // 0.5 blend, so the first shot is not blended in.
    const glm::vec3 shown = brain->transform()->position();
    EXPECT_NEAR(shown.y, 5.f, 1e-4f);
    EXPECT_NEAR(shown.z, 20.f, 1e-4f);
    EXPECT_FLOAT_EQ(brain->GetComponent<rk::Camera>()->fieldOfView, 40.f);
}

} // namespace
