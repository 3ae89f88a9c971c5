/*
 * Runs the render components inside a real world and checks what a frame leaves behind. Tests
 * build objects, call RunFrame, then read the draw lists from the RenderSystem's queue or the
 * counts from the null renderer. Camera tests query the projection without running a frame, and
 * particle tests mostly step effects by hand with Simulate. The last test sends the same
 * components through OpenGL and samples pixels, or skips itself where no context can be made.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace rk
{
namespace
{

constexpr float kComponentFrame = 1.0f / 60.0f;

// A headless world with the null renderer and a main camera behind the origin looking along +Z.
class RenderComponentsTest : public testing::Test
{
protected:
    // The renderer's address is taken before the move, because the unique_ptr is null once
    // RenderSystem has taken it over. The tests need that address to read the frame counts.
    void SetUp() override
    {
        auto renderer = std::make_unique<NullRenderer>();
        m_Renderer = renderer.get();
        m_System = &m_World.AddSystem(std::make_unique<RenderSystem>(m_World, std::move(renderer), nullptr));
        GameObject* eye = m_World.CreateGameObject("Main Camera");
        eye->tag = "MainCamera";
        // From (0, 4, -8) towards the origin the view direction is (0, -4, 8), the vector the ray
        // test compares against.
        eye->transform()->SetPosition({0, 4, -8});
        eye->transform()->LookAt({0, 0, 0});
        m_Camera = eye->AddComponent<Camera>();
    }

    MeshRenderer* AddMesh(const char* name, MeshKind kind, const glm::vec3& at)
    {
        GameObject* object = m_World.CreateGameObject(name);
        object->transform()->SetPosition(at);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = kind;
        return renderer;
    }

    // The pointers below are borrowed from objects handed to or created by this world, so they
    // must not be used after it is gone.
    World m_World;
    NullRenderer* m_Renderer = nullptr;
    RenderSystem* m_System = nullptr;
    Camera* m_Camera = nullptr;
};

// Five mesh renderers are added and one may be counted. The child is neither disabled nor
// deactivated itself; it has to drop out because its parent is inactive.
TEST_F(RenderComponentsTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn)
{
    AddMesh("Shown", MeshKind::Box, {0, 0, 0});
    AddMesh("Disabled", MeshKind::Box, {1, 0, 0})->SetEnabled(false);
    AddMesh("Inactive", MeshKind::Sphere, {2, 0, 0})->gameObject()->SetActive(false);
    MeshRenderer* parent = AddMesh("Parent", MeshKind::Box, {3, 0, 0});
    GameObject* child = m_World.CreateGameObject("Child", parent->gameObject());
    child->AddComponent<MeshRenderer>();
    parent->gameObject()->SetActive(false);
    m_World.RunFrame(kComponentFrame);
    EXPECT_EQ(m_Renderer->LastFrameStats().meshes, 1u);
    EXPECT_EQ(m_Renderer->FrameCount(), 1u);
}

TEST_F(RenderComponentsTest, MeshIsDrawnAtItsWorldMatrixWithItsColour)
{
    MeshRenderer* mesh = AddMesh("Box", MeshKind::Capsule, {2, 1, 3});
    mesh->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    m_World.RunFrame(kComponentFrame);
    ASSERT_EQ(m_System->Queue().Meshes().size(), 1u);
    // This refers into the queue, which the next frame empties and refills, so it must be read
    // before another RunFrame.
    const RenderQueue::MeshItem& item = m_System->Queue().Meshes()[0];
    EXPECT_EQ(item.mesh, MeshKind::Capsule);
    EXPECT_EQ(item.material.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // Column 3 of the matrix holds the translation. With no rotation or scale set, it must equal
    // the object's position exactly.
    EXPECT_EQ(glm::vec3(item.world[3]), glm::vec3(2, 1, 3));
}

// One box over two frames must give one item. A queue that was not cleared between frames would
// hold two.
TEST_F(RenderComponentsTest, DrawListStartsEmptyEveryFrame)
{
    AddMesh("Box", MeshKind::Box, {0, 0, 0});
    m_World.RunFrame(kComponentFrame);
    m_World.RunFrame(kComponentFrame);
    EXPECT_EQ(m_System->Queue().Meshes().size(), 1u);
}

TEST_F(RenderComponentsTest, MainCameraPrefersTheTaggedOne)
{
    GameObject* other = m_World.CreateGameObject("Other Camera");
    other->AddComponent<Camera>();
    // Created first but untagged, the other camera would win on order alone.
    m_World.ActiveScene();
    EXPECT_EQ(Camera::main(), m_Camera);
    // The tag is a preference, not a requirement: once the tagged camera is disabled, the enabled
    // untagged one has to be returned.
    m_Camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

// The point looked at must project to (270, 480), the middle of a 540 by 960 picture. Screen y
// grows upwards, so a point raised to y = 1 lands above 480, and a positive z marks a point in
// front of the camera.
TEST_F(RenderComponentsTest, CameraSeesPlusXOnTheRightAndWhatItLooksAtInTheCentre)
{
    const glm::vec3 centre = m_Camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 0.5f);
    EXPECT_NEAR(centre.y, 480.0f, 0.5f);
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_GT(m_Camera->WorldToScreenPoint({1, 0, 0}).x, 270.0f) << "scenes put +X to the right";
    EXPECT_GT(m_Camera->WorldToScreenPoint({0, 1, 0}).y, 480.0f);
    const CameraView::Ray ray = m_Camera->ScreenPointToRay({270.0f, 480.0f});
    // For unit vectors a dot product of 1 means the same direction, so the ray through the centre
    // must retrace the view direction.
    EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(glm::vec3(0, -4, 8))), 1.0f, 1e-4f);
}

TEST_F(RenderComponentsTest, SunShinesAlongItsForwardAxis)
{
    GameObject* sun = m_World.CreateGameObject("Sun");
    // Pitching by 90 degrees turns the forward axis from (0, 0, 1) to (0, -1, 0), straight down.
    sun->transform()->SetEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    m_World.RunFrame(kComponentFrame);
    const LightSetup& setup = m_System->Queue().Light();
    EXPECT_NEAR(setup.direction.y, -1.0f, 1e-4f) << "pitched 90 degrees down";
    EXPECT_FLOAT_EQ(setup.intensity, 0.5f);
}

// The fixture creates a camera but no Light, so a plain frame is enough to see the fallback setup.
TEST_F(RenderComponentsTest, WithoutASunOnlyAmbientLightRemains)
{
    m_World.RunFrame(kComponentFrame);
    EXPECT_FLOAT_EQ(m_System->Queue().Light().intensity, 0.0f);
    EXPECT_FALSE(m_System->Queue().Light().shadows);
}

TEST_F(RenderComponentsTest, LocalSpaceLineFollowsItsObject)
{
    GameObject* object = m_World.CreateGameObject("Trail");
    object->transform()->SetPosition({5, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 1, 0});
    // Index 7 lies beyond the two positions. The write must be dropped, not grow the line, or the
    // read at the end would return (9, 9, 9).
    line->SetPosition(7, {9, 9, 9});
    m_World.RunFrame(kComponentFrame);
    ASSERT_EQ(m_System->Queue().Lines().size(), 1u);
    // With world space off, the object's position is added on submission: (0, 1, 0) at an object
    // on (5, 0, 0) becomes (5, 1, 0).
    EXPECT_EQ(m_System->Queue().Lines()[0].points[1], glm::vec3(5, 1, 0));
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0.0f)) << "out of range reads the origin";
}

class ParticleSystemTest : public RenderComponentsTest
{
protected:
    // Builds an effect with predictable counts. It does not start by itself, its burst is due at
    // time 0, and the fixed lifetime of 5 seconds outlasts the short times simulated here, so the
    // particle count equals the burst size until something clears it.
    ParticleSystem* AddEffect(const char* name, GameObject* parent, int burst)
    {
        GameObject* object = m_World.CreateGameObject(name, parent);
        auto* effect = object->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        effect->settings().bursts = {{0.0f, burst}};
        effect->settings().lifetime = {5.0f, 5.0f};
        effect->settings().duration = 1.0f;
        return effect;
    }
};

TEST_F(ParticleSystemTest, PlayOnAwakeEmitsDuringTheFrameAndIsDrawn)
{
    GameObject* object = m_World.CreateGameObject("Confetti");
    auto* effect = object->AddComponent<ParticleSystem>();
    // The burst is set after AddComponent, so the effect must pick up its settings no earlier than
    // the frame itself.
    effect->settings().bursts = {{0.0f, 30}};
    m_World.RunFrame(kComponentFrame);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->particleCount(), 30);
    EXPECT_EQ(m_Renderer->LastFrameStats().particles, 30u);
}

TEST_F(ParticleSystemTest, SimulateWithChildrenAdvancesTheWholeTreeAndPauses)
{
    ParticleSystem* parent = AddEffect("Parent", nullptr, 3);
    ParticleSystem* child = AddEffect("Child", parent->gameObject(), 4);
    parent->Simulate(0.1f);
    EXPECT_EQ(parent->particleCount(), 3);
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_TRUE(child->isPaused());
    // Paused effects ignore frames; only further Simulate calls move them.
    m_World.RunFrame(0.5f);
    EXPECT_NEAR(child->emitter().Time(), 0.1f, 1e-5f);
    // False as the third argument continues from the current time instead of restarting: 0.1 +
    // 0.02 gives 0.12.
    parent->Simulate(0.02f, true, false);
    EXPECT_NEAR(child->emitter().Time(), 0.12f, 1e-5f);
}

TEST_F(ParticleSystemTest, WithoutChildrenOnlyTheEffectItselfIsTouched)
{
    ParticleSystem* parent = AddEffect("Parent", nullptr, 3);
    ParticleSystem* child = AddEffect("Child", parent->gameObject(), 4);
    parent->Simulate(0.1f, false);
    EXPECT_EQ(child->particleCount(), 0);
    // This call includes the children and gives the child its 4 particles, so the two Clear calls
    // can be told apart: the first must leave them, the second must remove them.
    parent->Simulate(0.1f);
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 4);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesRunOut)
{
    ParticleSystem* effect = AddEffect("Dust", nullptr, 5);
    // Replaces the helper's 5 seconds, which would outlast the loop below. Twenty frames of 1/60
    // make about 0.33 seconds, more than the 0.2 each particle lives.
    effect->settings().lifetime = {0.2f, 0.2f};
    effect->Play();
    // A frame has to run between Play and Stop so that the burst is emitted before emission ends.
    m_World.RunFrame(kComponentFrame);
    effect->Stop();
    EXPECT_EQ(effect->particleCount(), 5);
    for (int i = 0; i < 20; ++i)
    {
        m_World.RunFrame(kComponentFrame);
    }
    EXPECT_TRUE(effect->isStopped());
}

TEST_F(ParticleSystemTest, EffectsEmitFromWhereTheirObjectIsNow)
{
    ParticleSystem* effect = AddEffect("Sparks", nullptr, 1);
    // At zero speed the particle stays where it was emitted, so its position shows the emission
    // point.
    effect->settings().speed = {0.0f, 0.0f};
    effect->transform()->SetPosition({7, 0, 0});
    effect->Simulate(0.01f);
    ASSERT_EQ(effect->particleCount(), 1);
    EXPECT_NEAR(effect->emitter().Particles()[0].position.x, 7.0f, 1e-4f);
}

// The same components through the OpenGL renderer: the camera's mirrored view must not cull the
// scene's faces, and +X must land on the right of the picture.
TEST(RenderComponentsGl, SceneDrawnThroughTheCameraComponentKeepsFacesAndSides)
{
    // The window is declared before the world, so it is destroyed after the world and the renderer
    // handed to it.
    auto window = Window::Create({});
    auto renderer = window ? GlRenderer::Create(nullptr) : nullptr;
    if (!renderer)
    {
        GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
    }
    World world;
    GlRenderer* gl = renderer.get();
    RenderSystem& system =
        world.AddSystem(std::make_unique<RenderSystem>(world, std::move(renderer), nullptr));
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 6, -6});
    eye->transform()->LookAt({0, 0, 0});
    Camera* camera = eye->AddComponent<Camera>();
    world.CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({60, 30, 0});
    GameObject* floor = world.CreateGameObject("Floor");
    auto* floorMesh = floor->AddComponent<MeshRenderer>();
    floorMesh->mesh = MeshKind::Plane;
    floorMesh->SetColor({0, 1, 0, 1});
    GameObject* marker = world.CreateGameObject("Marker");
    // Raised by half a unit so that the box's top face lies at y = 1, the height sampled below.
    marker->transform()->SetPosition({2, 0.5f, 0});
    marker->AddComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
    world.RunFrame(kComponentFrame);

    const std::optional<Image> image = gl->ReadPixels();
    ASSERT_TRUE(image.has_value());
    // Projects a world point and reads the pixel there. Screen y counts from the bottom and image
    // rows from the top, hence the flip: in 960 rows, y = 480 reads row 479. Points must lie
    // inside the picture, as nothing here checks the range.
    auto pixelAt = [&](const glm::vec3& world)
    {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image->Pixel(static_cast<int>(screen.x), image->Height() - 1 - static_cast<int>(screen.y));
    };
    const glm::u8vec4 ground = pixelAt({-2, 0, 1});
    // Lighting changes the exact shade, so the channels are compared by ratio. The product is
    // computed as int and cannot wrap at 255.
    EXPECT_GT(ground.g, 2 * ground.r) << "the floor is seen from above, not culled";
    const glm::u8vec4 box = pixelAt({2, 1.0f, 0});
    EXPECT_GT(box.r, 2 * box.g) << "the marker's top face is drawn";
    EXPECT_GT(camera->WorldToScreenPoint({2, 0.5f, 0}).x, 270.0f);
    EXPECT_EQ(system.Renderer().LastFrameStats().meshBatches, 2u);
}

} // namespace
} // namespace rk
