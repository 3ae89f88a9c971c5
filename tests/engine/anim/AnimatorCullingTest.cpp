// Culled animators: a model nobody can see keeps its clip's time but leaves its bones alone, and shows
// exactly the pose an always-animated twin shows as soon as a drawn frame can see it.

#include "engine/anim/Animator.h"
#include "engine/anim/ModelReach.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kCullingFrame = 0.1f;
// In front of the camera, which stands at the origin looking along +Z.
const glm::vec3 kInView{0.f, 0.f, 10.f};
// Beside the camera, out of its narrow view but well inside the sun's shadow volume.
const glm::vec3 kBesideView{30.f, 0.f, 40.f};
// Far behind the camera, out of its view and of the shadow volume.
const glm::vec3 kOutOfSight{0.f, 0.f, -200.f};

// "Arm" turning about X from `from` to `to` degrees over `duration`; "Body" rising by up to `lift`.
std::shared_ptr<const rk::AnimationClip> CullingClip(const std::string& name, float duration, bool loop,
                                                     float from, float to, float lift = 0.f)
{
    rk::BoneTrack arm{"Arm",
                      rk::KeyframeTrack({{0.f, glm::vec3(from, 0, 0)}, {duration, glm::vec3(to, 0, 0)}},
                                        rk::Interpolation::Linear),
                      {}};
    rk::BoneTrack body{"Body",
                       {},
                       rk::KeyframeTrack({{0.f, glm::vec3(0.f)}, {duration, glm::vec3(0, lift, 0)}},
                                         rk::Interpolation::Smooth)};
    return std::make_shared<const rk::AnimationClip>(
        name, duration, loop, std::vector<rk::BoneTrack>{arm, body}, std::vector<rk::AnimationEvent>{});
}

rk::AnimatorState CullingState(std::string name, std::shared_ptr<const rk::AnimationClip> clip,
                               std::string next = {})
{
    rk::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.next = std::move(next);
    state.exitTransition = 0.3f;
    return state;
}

std::shared_ptr<const rk::AnimatorController> CullingController()
{
    return std::make_shared<const rk::AnimatorController>(
        "Culling",
        std::vector<rk::AnimatorState>{
            CullingState("Wave", CullingClip("Wave", 1.3f, true, -40.f, 70.f, 0.5f)),
            CullingState("Kick", CullingClip("Kick", 0.7f, false, 10.f, 120.f), "Wave"),
            CullingState("Stand", CullingClip("Stand", 2.f, true, 5.f, 15.f))},
        "Wave", std::vector<std::pair<std::string, float>>{});
}

// A model: Model (animator) / Body / Arm / Hand with a box, each link one unit long.
struct CullingModel
{
    CullingModel(rk::World& world, rk::AnimatorCullingMode mode)
    {
        root = world.CreateGameObject("Model");
        rk::GameObject* body = world.CreateGameObject("Body", root);
        arm = world.CreateGameObject("Arm", body)->transform();
        arm->SetLocalPosition({0.f, 1.f, 0.f});
        rk::GameObject* hand = world.CreateGameObject("Hand", arm->gameObject());
        hand->transform()->SetLocalPosition({0.f, -1.f, 0.f});
        hand->AddComponent<rk::MeshRenderer>();
        body_ = body->transform();
        animator = root->AddComponent<rk::Animator>();
        animator->cullingMode = mode;
        // The mode is read as the animator is enabled.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        animator->SetController(CullingController());
    }

    // The bones' local poses, compared exactly.
    std::vector<float> Pose() const
    {
        const glm::quat a = arm->localRotation();
        const glm::vec3 b = body_->localPosition();
        return {a.w, a.x, a.y, a.z, b.x, b.y, b.z};
    }

    rk::GameObject* root = nullptr;
    rk::Transform* arm = nullptr;
    rk::Transform* body_ = nullptr;
    rk::Animator* animator = nullptr;
};

// A drawn world with a camera at the origin and a sun, a culled model and its always-animated twin.
struct CullingScene
{
    CullingScene()
    {
        world.AddSystem(
            std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
        rk::GameObject* eye = world.CreateGameObject("Eye");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<rk::Camera>();
        rk::GameObject* sunObject = world.CreateGameObject("Sun");
        sunObject->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
        sun = sunObject->AddComponent<rk::Light>();
    }

    // Both models play the same `action` (if any) and the same frames.
    void Frames(int count, const std::function<void(rk::Animator&)>& action = nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            if (action)
            {
                action(*culled.animator);
                action(*twin.animator);
            }
            world.RunFrame(kCullingFrame);
        }
    }

    rk::World world{5};
    CullingModel culled{world, rk::AnimatorCullingMode::CullUpdateTransforms};
    CullingModel twin{world, rk::AnimatorCullingMode::AlwaysAnimate};
    rk::Camera* camera = nullptr;
    rk::Light* sun = nullptr;
};

TEST(AnimatorCullingTest, InViewItPosesEveryFrameExactlyAsItsTwin)
{
    CullingScene scene;
    scene.culled.root->transform()->SetPosition(kInView);
    scene.twin.root->transform()->SetPosition(kInView);
    for (int frame = 0; frame < 20; ++frame)
    {
        scene.Frames(1);
        ASSERT_EQ(scene.culled.Pose(), scene.twin.Pose()) << "frame " << frame;
    }
}

TEST(AnimatorCullingTest, OutOfSightItKeepsTheClipsTimeButLeavesTheBonesAlone)
{
    CullingScene scene;
    scene.culled.root->transform()->SetPosition(kOutOfSight);
    scene.Frames(1);
    const std::vector<float> shown = scene.culled.Pose();
    scene.Frames(7);
    EXPECT_EQ(scene.culled.Pose(), shown);
    EXPECT_NE(scene.twin.Pose(), shown);
    EXPECT_FLOAT_EQ(scene.culled.animator->NormalizedTime(), scene.twin.animator->NormalizedTime());
}

// However it comes back into sight, and whatever was played while it was out, the first drawn frame that
// can see it shows its twin's pose.
TEST(AnimatorCullingTest, SeenAgainItShowsItsTwinsPoseInThatVeryFrame)
{
    struct Case
    {
        const char* name;
        // Played on both models while the culled one is out of sight.
        std::function<void(rk::Animator&)> whileUnseen;
        // Brings the culled model back into sight.
        std::function<void(CullingScene&)> comeBack;
    };
    const auto walkIn = [](CullingScene& test) { test.culled.root->transform()->SetPosition(kInView); };
    const auto turnTo = [](CullingScene& test)
    { test.camera->transform()->LookAt(test.culled.root->transform()->position()); };
    const std::vector<Case> cases = {
        {"playing on, walking in", nullptr, walkIn},
        {"playing on, the camera turning to it", nullptr, turnTo},
        {"a jump to another state",
         [](rk::Animator& a)
         {
             if (a.CurrentStateName() == "Wave")
                 a.Play("Stand", 0.4f);
         },
         walkIn},
        {"a one-shot fading back into its loop",
         [](rk::Animator& a)
         {
             if (a.CurrentStateName() == "Wave")
                 a.CrossFade("Kick", 0.2f);
         },
         walkIn},
        {"a fade interrupted by another, seen while it goes on",
         [](rk::Animator& a)
         {
             if (a.CurrentStateName() == "Wave")
                 a.CrossFade("Kick", 0.5f);
             else if (a.CurrentStateName() == "Kick" && a.IsInTransition())
                 a.CrossFade("Stand", 3.f);
         },
         walkIn},
        {"a parameter and speed change", [](rk::Animator& a) { a.speed = 1.7f; }, turnTo},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CullingScene fresh;
        fresh.culled.root->transform()->SetPosition(kOutOfSight);
        fresh.twin.root->transform()->SetPosition(kInView);
        fresh.Frames(3);
        fresh.Frames(9, test.whileUnseen);
        ASSERT_NE(fresh.culled.Pose(), fresh.twin.Pose()) << "the culled model was posed while out of sight";
        test.comeBack(fresh);
        fresh.Frames(1, test.whileUnseen);
        EXPECT_EQ(fresh.culled.Pose(), fresh.twin.Pose());
        EXPECT_EQ(fresh.culled.animator->CurrentStateName(), fresh.twin.animator->CurrentStateName());
        fresh.Frames(4, test.whileUnseen);
        EXPECT_EQ(fresh.culled.Pose(), fresh.twin.Pose()) << "in sight it goes on posing";
    }
}

// An off-screen model still casts its shadow on the screen, so it counts as seen while the sun casts.
// An off-screen model whose shadow may fall into the view counts as seen.
TEST(AnimatorCullingTest, BesideTheViewItIsPosedWhileItsShadowMayFallIntoTheView)
{
    struct Case
    {
        const char* name;
        bool shadows;
        glm::vec3 light;
        bool posed;
    };
    const std::vector<Case> cases = {
        {"shadow cast across the view", true, {-1.f, 0.f, 0.f}, true},
        {"shadow cast away from the view", true, {1.f, 0.f, 0.f}, false},
        {"shadow cast straight down beside the view", true, {0.f, -1.f, 0.f}, false},
        {"no shadows", false, {-1.f, 0.f, 0.f}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CullingScene fresh;
        fresh.sun->shadows = test.shadows;
        fresh.sun->transform()->SetForward(test.light);
        fresh.culled.root->transform()->SetPosition(kBesideView);
        fresh.twin.root->transform()->SetPosition(kBesideView);
        fresh.Frames(6);
        EXPECT_EQ(fresh.culled.Pose() == fresh.twin.Pose(), test.posed);
    }
}

TEST(AnimatorCullingTest, DisabledUnseenItHoldsThePoseOfItsLastAdvance)
{
    // Played between the last advance and the switch-off, which must not show it.
    for (const char* playedLast : {"", "Stand"})
    {
        SCOPED_TRACE(playedLast);
        CullingScene scene;
        scene.culled.root->transform()->SetPosition(kOutOfSight);
        scene.Frames(5);
        for (rk::Animator* animator : {scene.culled.animator, scene.twin.animator})
        {
            if (*playedLast)
                animator->Play(playedLast, 0.5f);
            animator->SetEnabled(false);
        }
        EXPECT_EQ(scene.culled.Pose(), scene.twin.Pose());
        scene.Frames(3);
        EXPECT_EQ(scene.culled.Pose(), scene.twin.Pose());
    }
}

TEST(AnimatorCullingWithoutRenderer, NothingIsSeenSoOnlyTheClipsTimeMoves)
{
    rk::World world{5};
    CullingModel culled{world, rk::AnimatorCullingMode::CullUpdateTransforms};
    CullingModel twin{world, rk::AnimatorCullingMode::AlwaysAnimate};
    const std::vector<float> rest = culled.Pose();
    for (int i = 0; i < 6; ++i)
        world.RunFrame(kCullingFrame);
    EXPECT_EQ(culled.Pose(), rest);
    EXPECT_FLOAT_EQ(culled.animator->NormalizedTime(), twin.animator->NormalizedTime());
    culled.animator->cullingMode = rk::AnimatorCullingMode::AlwaysAnimate;
    culled.animator->SetEnabled(false);
    culled.animator->SetEnabled(true);
    world.RunFrame(kCullingFrame);
    world.RunFrame(kCullingFrame);
    EXPECT_EQ(culled.Pose(), twin.Pose()) << "the mode is read again when enabled";
}

TEST(AnimatorCullingWithoutRenderer, ABoneDestroyedWhileCulledIsLeftOut)
{
    rk::World world{5};
    CullingModel culled{world, rk::AnimatorCullingMode::CullUpdateTransforms};
    world.RunFrame(kCullingFrame);
    world.DestroyImmediate(culled.arm->gameObject());
    world.RunFrame(kCullingFrame);
    culled.animator->SetEnabled(false);
    EXPECT_NE(culled.body_->localPosition(), glm::vec3(0.f)) << "the bones left are still posed";
}

// Only meshes of a model that may be seen are gathered, so its sphere must hold every mesh under it as the
// tree is now: a mesh put under the model after it woke, or the meshes of a model without a controller.
TEST(AnimatorCullingTest, AMeshInViewIsGatheredWhereverItsCulledModelStands)
{
    struct Case
    {
        const char* name;
        bool withController;
        bool movedInLater;
    };
    const std::vector<Case> cases = {
        {"a mesh moved under a model far behind the camera", true, true},
        {"a model without a controller, reaching into the view", false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CullingScene scene;
        rk::GameObject* model = scene.world.CreateGameObject("Model");
        model->transform()->SetPosition(kOutOfSight);
        auto* animator = model->AddComponent<rk::Animator>();
        animator->cullingMode = rk::AnimatorCullingMode::CullUpdateTransforms;
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        if (test.withController)
            animator->SetController(CullingController());
        rk::GameObject* far = scene.world.CreateGameObject("Far", test.movedInLater ? nullptr : model);
        far->transform()->SetPosition(kInView);
        const glm::vec4 marked{0.25f, 0.5f, 0.75f, 1.f};
        far->AddComponent<rk::MeshRenderer>()->SetColor(marked);
        scene.world.RunFrame(kCullingFrame);
        if (test.movedInLater)
            far->transform()->SetParent(model->transform());
        scene.world.RunFrame(kCullingFrame);
        const std::vector<rk::RenderQueue::MeshItem>& gathered =
            scene.world.GetSystem<rk::RenderSystem>()->Queue().Meshes();
        EXPECT_TRUE(std::any_of(gathered.begin(), gathered.end(),
                                [&](const rk::RenderQueue::MeshItem& item)
                                { return item.material.color == marked; }));
    }
}

// How far a model reaches from its origin, however its joints turn: the sum of its scaled links, plus the
// farthest point of the mesh at the end.
TEST(ModelReachTest, SumsTheScaledLinksToEachMeshAndTheJointsTravel)
{
    struct Case
    {
        const char* name;
        glm::vec3 armScale;
        float travel;
        float expected;
    };
    // Body at the origin, Arm one unit up, Hand one unit down from it with a unit box (half diagonal
    // sqrt(3) / 2) and one two units away with nothing on it.
    const float box = std::sqrt(3.f) * 0.5f;
    const std::vector<Case> cases = {
        {"plain", glm::vec3(1.f), 0.f, 2.f + box},
        {"arm scaled up", glm::vec3(1.f, 3.f, 2.f), 0.f, 1.f + 3.f * (1.f + box)},
        {"arm scaled down", glm::vec3(0.5f), 0.f, 1.f + 0.5f * (1.f + box)},
        {"joints travel", glm::vec3(1.f), 0.25f, 3.f * 0.25f + 2.f + box},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        rk::World world{1};
        rk::GameObject* model = world.CreateGameObject("Model");
        rk::GameObject* body = world.CreateGameObject("Body", model);
        rk::GameObject* arm = world.CreateGameObject("Arm", body);
        arm->transform()->SetLocalPosition({0.f, 1.f, 0.f});
        arm->transform()->SetLocalScale(test.armScale);
        arm->transform()->SetLocalEulerAngles({0.f, 0.f, 70.f});
        rk::GameObject* hand = world.CreateGameObject("Hand", arm);
        hand->transform()->SetLocalPosition({0.f, -0.6f, 0.8f});
        hand->AddComponent<rk::MeshRenderer>();
        world.CreateGameObject("Empty", body)->transform()->SetLocalPosition({2.f, 0.f, 0.f});
        const float emptyReach = 2.f + 2.f * test.travel;
        EXPECT_NEAR(rk::ModelReach(*model, test.travel), std::max(test.expected, emptyReach), 1e-5f);
    }
}

} // namespace
