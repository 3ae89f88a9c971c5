// The render registry: which components the render system sees as they are enabled, disabled,
// deactivated and destroyed, and the main camera and sun it picks from them.

#include "engine/render/RenderRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace rk
{
namespace
{

// Runs frames of a small world whose render system feeds a null renderer, then reads the render
// queue to see what that frame collected. The fixture adds objects and changes them either between
// frames or from an Update in the middle of one; the queue describes the last frame run, so a
// change shows in it only after another frame. Main camera checks ask Camera::main() directly,
// often with no frame in between, because its answer has to be current at once. Two tests do
// without the fixture: one uses a world with no render system, the other the bare RenderList.
constexpr float kFrame = 1.0f / 60.0f;

// Runs an action once from its Update, i.e. in the middle of the frame, before anything is drawn.
class ActsOnUpdate : public Component
{
public:
    std::function<void()> action;
    void Update() override
    {
        if (action)
        {
            // The exchange empties the member before the call, so later Updates find nothing to
            // run. The closure lives in a temporary while it executes, independent of this
            // component.
            std::exchange(action, nullptr)();
        }
    }
};

class RenderRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto renderer = std::make_unique<NullRenderer>();
        // The world takes over the system and the system takes over the renderer, so m_System only
        // borrows. The last argument is the font; none is passed, as these tests draw no text.
        m_System = &m_World.AddSystem(std::make_unique<RenderSystem>(m_World, std::move(renderer), nullptr));
    }

    MeshRenderer* AddMesh(const std::string& name, GameObject* parent = nullptr)
    {
        return m_World.CreateGameObject(name, parent)->AddComponent<MeshRenderer>();
    }

    Camera* AddCamera(const std::string& name, bool tagged)
    {
        GameObject* object = m_World.CreateGameObject(name);
        if (tagged)
        {
            // Tagged before the camera component is added, so the camera carries its tag from the
            // moment it joins the registry.
            object->tag = "MainCamera";
        }
        return object->AddComponent<Camera>();
    }

    // Runs `action` in the middle of the next frame.
    void DuringNextFrame(std::function<void()> action)
    {
        auto* actor = m_World.CreateGameObject("Actor")->AddComponent<ActsOnUpdate>();
        // The action is used up inside the RunFrame below, which is why callers can pass lambdas
        // that capture their locals by reference.
        actor->action = std::move(action);
        m_World.RunFrame(kFrame);
        // Clears the helper away so that repeated calls don't pile up actors. It has no renderer,
        // so it doesn't affect the mesh count while it exists.
        Object::Destroy(actor->gameObject());
    }

    // Counts what the last frame queued, not what is registered now; without a new frame the
    // number stays the same.
    std::size_t MeshesDrawn() const { return m_System->Queue().Meshes().size(); }

    World m_World;
    RenderSystem* m_System = nullptr;
};

// What is done to a drawn mesh (the object named "Mesh", under "Parent") and whether it is drawn after.
struct MeshChange
{
    const char* name;
    // Receives only the mesh; cases that act on the parent reach it through gameObject()->parent()
    // and so depend on the hierarchy the test builds.
    std::function<void(MeshRenderer&)> change;
    // Expected for the frame whose Update makes the change, which shows that the queue is filled
    // after the updates.
    bool drawnInSameFrame;
    bool drawnNextFrame;
};

// Failure messages name the change.
void PrintTo(const MeshChange& change, std::ostream* out)
{
    *out << change.name;
}

class RenderRegistryMeshChange : public RenderRegistryTest, public testing::WithParamInterface<MeshChange>
{
};

TEST_P(RenderRegistryMeshChange, DrawnOnlyWhileEnabledActiveAndNotDestroyed)
{
    MeshRenderer* mesh = AddMesh("Mesh", m_World.CreateGameObject("Parent"));
    m_World.RunFrame(kFrame);
    // Proves the mesh was drawn to begin with. Without this, the cases that expect 0 would also
    // pass for a mesh that never reached the queue.
    ASSERT_EQ(MeshesDrawn(), 1u);
    DuringNextFrame([&] { GetParam().change(*mesh); });
    EXPECT_EQ(MeshesDrawn(), GetParam().drawnInSameFrame ? 1u : 0u) << "in the frame of the change";
    m_World.RunFrame(kFrame);
    EXPECT_EQ(MeshesDrawn(), GetParam().drawnNextFrame ? 1u : 0u) << "in the frame after";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RenderRegistryMeshChange,
    testing::Values(
        MeshChange{"Disabled", [](MeshRenderer& m) { m.SetEnabled(false); }, false, false},
        MeshChange{"DisabledAndReEnabled",
                   [](MeshRenderer& m)
                   {
                       // Leaves and rejoins within one Update. The expected count is exactly 1, so
                       // both a lost mesh and one listed twice would fail.
                       m.SetEnabled(false);
                       m.SetEnabled(true);
                   },
                   true, true},
        MeshChange{"ObjectDeactivated", [](MeshRenderer& m) { m.gameObject()->SetActive(false); }, false,
                   false},
        MeshChange{"ParentDeactivatedAndReactivated",
                   [](MeshRenderer& m)
                   {
                       // The mesh itself is not touched: the parent's state has to reach
                       // components further down the hierarchy, in both directions.
                       m.gameObject()->parent()->SetActive(false);
                       m.gameObject()->parent()->SetActive(true);
                   },
                   true, true},
        MeshChange{"ComponentDestroyed", [](MeshRenderer& m) { Object::Destroy(&m); }, false, false},
        MeshChange{"ObjectDestroyed", [](MeshRenderer& m) { Object::Destroy(m.gameObject()); }, false, false},
        MeshChange{"ParentDestroyed", [](MeshRenderer& m) { Object::Destroy(m.gameObject()->parent()); },
                   false, false},
        MeshChange{"DestroyedNow", [](MeshRenderer& m) { Object::DestroyImmediate(&m); }, false, false}),
    [](const testing::TestParamInfo<MeshChange>& info) { return std::string(info.param.name); });

TEST_F(RenderRegistryTest, ReEnabledMeshIsDrawnOnceAndAfterThoseThatStayed)
{
    MeshRenderer* first = AddMesh("First");
    first->mesh = MeshKind::Sphere;
    AddMesh("Second")->mesh = MeshKind::Box;
    // Disabling takes First out and enabling puts it back at the end, behind Second. The repeated
    // SetEnabled(true) must change nothing, so the queue holds Box, Sphere and not a third entry.
    first->SetEnabled(false);
    first->SetEnabled(true);
    first->SetEnabled(true);
    m_World.RunFrame(kFrame);
    ASSERT_EQ(MeshesDrawn(), 2u);
    EXPECT_EQ(m_System->Queue().Meshes()[0].mesh, MeshKind::Box);
    EXPECT_EQ(m_System->Queue().Meshes()[1].mesh, MeshKind::Sphere);
}

TEST_F(RenderRegistryTest, LinesAndEffectsLeaveWithTheirObjectAndComeBack)
{
    GameObject* object = m_World.CreateGameObject("Trail");
    object->AddComponent<LineRenderer>()->SetPositionCount(2);
    auto* effect = object->AddComponent<ParticleSystem>();
    // One burst of 5 at time 0, with equal lower and upper lifetimes of 5 seconds, so all five
    // particles are still alive after a single frame of 1/60 second.
    effect->settings().bursts = {{0.0f, 5}};
    effect->settings().lifetime = {5.0f, 5.0f};
    m_World.RunFrame(kFrame);
    EXPECT_EQ(m_System->Queue().Lines().size(), 1u);
    EXPECT_EQ(m_System->Renderer().LastFrameStats().particles, 5u);
    object->SetActive(false);
    m_World.RunFrame(kFrame);
    EXPECT_TRUE(m_System->Queue().Lines().empty());
    EXPECT_EQ(m_System->Renderer().LastFrameStats().particles, 0u);
    object->SetActive(true);
    m_World.RunFrame(kFrame);
    EXPECT_EQ(m_System->Queue().Lines().size(), 1u);
    // Only asks for some particles: the exact number after reactivation is left open, unlike the 5
    // of the first frame.
    EXPECT_GT(m_System->Renderer().LastFrameStats().particles, 0u);
}

TEST_F(RenderRegistryTest, UnloadingAThousandObjectsEmptiesTheLists)
{
    Scene& level = m_World.CreateScene("Level");
    for (int i = 0; i < 1000; ++i)
    {
        m_World.CreateGameObject("Enemy", nullptr, &level)->AddComponent<MeshRenderer>();
    }
    AddMesh("Kept");
    RenderRegistry& registry = RenderRegistry::Of(m_World);
    // Read before any frame has run: components join the registry as they are added, 1000 enemies
    // plus the one kept mesh.
    EXPECT_EQ(registry.Meshes().Size(), 1001u);
    m_World.UnloadScene(level);
    // Also read without a frame, so unloading a scene must take its components out at once. Kept
    // survives because it was not created in that scene.
    EXPECT_EQ(registry.Meshes().Size(), 1u);
    m_World.RunFrame(kFrame);
    EXPECT_EQ(MeshesDrawn(), 1u);
}

TEST_F(RenderRegistryTest, MainCameraFollowsCamerasBeingEnabledDisabledRetaggedAndDestroyed)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = AddCamera("Plain", false);
    Camera* tagged = AddCamera("Tagged", true);
    EXPECT_EQ(Camera::main(), tagged) << "the tag wins over enabling order";
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged) << "re-enabled last, still preferred for its tag";
    // Both tags change with no re-enabling and no frame, so the choice can't rest on the tags the
    // cameras had when they joined.
    tagged->gameObject()->tag = "Untagged";
    plain->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), plain) << "a changed tag counts at once";
    // Destroy leaves the object in place until later, yet its camera must stop counting now. The
    // other camera wins although it is no longer tagged, being the only one left.
    Object::Destroy(plain->gameObject());
    EXPECT_EQ(Camera::main(), tagged) << "a camera about to be destroyed is no longer main";
    m_World.RunFrame(kFrame);
    Object::DestroyImmediate(tagged);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderRegistryTest, FrameIsSeenThroughTheMainCameraOfThatFrame)
{
    Camera* near = AddCamera("Near", true);
    near->transform()->SetPosition({0, 0, -5});
    Camera* far = AddCamera("Far", false);
    far->transform()->SetPosition({0, 0, -50});
    const glm::vec3 origin(0.0f);
    m_World.RunFrame(kFrame);
    // The z of the projected origin serves as a fingerprint of the camera in use: one stands 5
    // units away, the other 50.
    const float nearDepth = m_System->Queue().Camera().WorldToScreen(origin, {540, 960}).z;
    // Destroyed during Update, after the frame has begun, so the camera must be picked later than
    // that for the far one to be used.
    DuringNextFrame([&] { Object::Destroy(near->gameObject()); });
    const float farDepth = m_System->Queue().Camera().WorldToScreen(origin, {540, 960}).z;
    EXPECT_GT(farDepth, nearDepth) << "the destroyed camera was not used for the frame";
}

TEST_F(RenderRegistryTest, TheFirstEnabledLightIsTheSunUntilItIsDisabled)
{
    Light* first = m_World.CreateGameObject("First")->AddComponent<Light>();
    // The two intensities only identify the lights: 0.3 in the queue means First was chosen, 0.6
    // means Second.
    first->intensity = 0.3f;
    m_World.CreateGameObject("Second")->AddComponent<Light>()->intensity = 0.6f;
    m_World.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(m_System->Queue().Light().intensity, 0.3f);
    first->SetEnabled(false);
    m_World.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(m_System->Queue().Light().intensity, 0.6f);
}

TEST(RenderRegistryWithoutRenderer, MainCameraWorksInAWorldThatDrawsNothing)
{
    // No render system is added, so the main camera has to be found without one.
    World world;
    GameObject* eye = world.CreateGameObject("Eye");
    Camera* camera = eye->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    eye->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderListTest, KeepsJoiningOrderAndSkipsMembersLeavingMidWalk)
{
    int a = 0, b = 1, c = 2, d = 3;
    RenderList<int> list;
    // The second &b is a duplicate and is ignored, which gives a size of 3. Removing d, which
    // never joined, is harmless too.
    for (int* item : {&a, &b, &c, &b})
    {
        list.Add(item);
    }
    list.Remove(&d);
    EXPECT_EQ(list.Size(), 3u);
    std::vector<int> seen;
    list.ForEach(
        [&](int& item)
        {
            seen.push_back(item);
            if (item == 0)
            {
                // Happens while the walk stands on a. The walk must then skip b, which has left,
                // and must not visit d, which joined during it, so it sees 0 and 2.
                list.Remove(&b);
                list.Add(&d);
                // A nested walk must not reshuffle the outer one.
                list.ForEach([](int&) {});
            }
        });
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    seen.clear();
    // After the walk the list is a, c, d. Adding b again puts it last instead of in its old place,
    // hence 0, 2, 3, 1.
    list.Add(&b);
    list.ForEach([&](int& item) { seen.push_back(item); });
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 1}));
    // Both c (2) and d (3) match; the earlier in joining order is returned, as a pointer to the
    // member itself.
    EXPECT_EQ(list.FindIf([](int& item) { return item > 1; }), &c);
}

} // namespace
} // namespace rk
