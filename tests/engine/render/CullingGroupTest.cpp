// Culling groups: the meshes under a culling target are gathered only in frames that can show it, and
// follow the tree and the targets as they change.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ICullingTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rk
{
namespace
{

constexpr float kGroupFrame = 1.0f / 60.0f;
// In front of the camera, which stands at the origin looking along +Z.
const glm::vec4 kSphereInView{0.f, 0.f, 10.f, 1.f};
// Far behind the camera.
const glm::vec4 kSphereOutOfSight{0.f, 0.f, -200.f, 1.f};

// A culling target whose sphere the test places, so that it alone decides whether it is seen.
class PlacedTarget : public Component, public ICullingTarget
{
public:
    glm::vec4 sphere = kSphereInView;
    // How often it was told, and what it was told last.
    int told = 0;
    bool seen = false;

    glm::vec4 CullingSphere() const override { return sphere; }
    const Transform* CullingRoot() const override { return transform(); }
    void SetSeen(bool value) override
    {
        seen = value;
        ++told;
    }
    void OnEnable() override { RenderRegistry::Current().AddCullingTarget(this); }
    void OnDisable() override { RenderRegistry::Current().RemoveCullingTarget(this); }
};

class CullingGroupTest : public testing::Test
{
protected:
    CullingGroupTest()
    {
        m_System = &m_World.AddSystem(
            std::make_unique<RenderSystem>(m_World, std::make_unique<NullRenderer>(), nullptr));
        GameObject* eye = m_World.CreateGameObject("Eye");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
    }

    // A model with a target on its root, out of sight unless placed otherwise.
    PlacedTarget* AddModel(const std::string& name, GameObject* parent = nullptr)
    {
        auto* target = m_World.CreateGameObject(name, parent)->AddComponent<PlacedTarget>();
        target->sphere = kSphereOutOfSight;
        return target;
    }

    // A mesh told apart from the others by `id`, which the gathered list reports.
    MeshRenderer* AddMesh(int id, GameObject* parent)
    {
        auto* mesh =
            m_World.CreateGameObject("Mesh" + std::to_string(id), parent)->AddComponent<MeshRenderer>();
        mesh->SetColor({static_cast<float>(id), 0.f, 0.f, 1.f});
        return mesh;
    }

    // The ids of the meshes the last frame gathered, in gathering order.
    std::vector<int> Gathered() const
    {
        std::vector<int> ids;
        for (const RenderQueue::MeshItem& item : m_System->Queue().Meshes())
            ids.push_back(static_cast<int>(item.material.color.r));
        return ids;
    }

    // Runs a frame and returns what it gathered.
    std::vector<int> Frame()
    {
        m_World.RunFrame(kGroupFrame);
        return Gathered();
    }

    World m_World;
    RenderSystem* m_System = nullptr;
};

using Ids = std::vector<int>;

TEST_F(CullingGroupTest, OnlyTheGroupsOfSeenTargetsAreGatheredInTheOrderTheMeshesJoined)
{
    struct Case
    {
        const char* name;
        bool firstSeen;
        bool secondSeen;
        Ids gathered;
    };
    const std::vector<Case> cases = {
        {"neither seen: only the loose meshes", false, false, {1, 6}},
        {"the first seen", true, false, {1, 2, 3, 6}},
        {"the second seen", false, true, {1, 4, 5, 6}},
        {"both seen: everything, in joining order", true, true, {1, 2, 3, 4, 5, 6}},
    };
    AddMesh(1, nullptr);
    PlacedTarget* first = AddModel("First");
    // A mesh on the target's own object belongs to its group, as do meshes deep below it.
    AddMesh(2, first->gameObject());
    AddMesh(3, m_World.CreateGameObject("Bone", m_World.CreateGameObject("Hips", first->gameObject())));
    PlacedTarget* second = AddModel("Second");
    AddMesh(4, second->gameObject());
    AddMesh(5, second->gameObject());
    AddMesh(6, m_World.CreateGameObject("Loose"));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        first->sphere = test.firstSeen ? kSphereInView : kSphereOutOfSight;
        second->sphere = test.secondSeen ? kSphereInView : kSphereOutOfSight;
        EXPECT_EQ(Frame(), test.gathered);
        EXPECT_EQ(first->seen, test.firstSeen);
        EXPECT_EQ(m_System->Renderer().LastFrameStats().meshes, test.gathered.size());
    }
}

TEST_F(CullingGroupTest, AGroupSeenAgainIsGatheredInThatVeryFrame)
{
    PlacedTarget* model = AddModel("Model");
    AddMesh(1, model->gameObject());
    EXPECT_EQ(Frame(), Ids{});
    model->sphere = kSphereInView;
    EXPECT_EQ(Frame(), Ids{1});
    model->sphere = kSphereOutOfSight;
    EXPECT_EQ(Frame(), Ids{});
}

TEST_F(CullingGroupTest, AMeshFollowsTheNearestTargetAboveItWhereverTheTreeMovesIt)
{
    struct Case
    {
        const char* name;
        // Where the mesh goes: "outer", "inner" (a model inside the outer one), "loose" or "root".
        const char* destination;
        bool outerSeen;
        bool innerSeen;
        bool gathered;
    };
    const std::vector<Case> cases = {
        {"into an unseen group", "outer", false, true, false},
        {"into a seen group", "outer", true, false, true},
        {"the inner group decides, not the outer", "inner", true, false, false},
        {"the inner group seen inside an unseen outer one", "inner", false, true, true},
        {"out of every group to a loose object", "loose", false, false, true},
        {"out of every group to the scene's roots", "root", false, false, true},
    };
    PlacedTarget* outer = AddModel("Outer");
    PlacedTarget* inner = AddModel("Inner", outer->gameObject());
    GameObject* loose = m_World.CreateGameObject("Loose");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The mesh starts each case loose and gathered, then moves in the frame before the one checked.
        MeshRenderer* mesh = AddMesh(1, loose);
        outer->sphere = test.outerSeen ? kSphereInView : kSphereOutOfSight;
        inner->sphere = test.innerSeen ? kSphereInView : kSphereOutOfSight;
        ASSERT_EQ(Frame(), Ids{1});
        const std::string destination = test.destination;
        Transform* parent = destination == "outer"   ? outer->transform()
                            : destination == "inner" ? inner->transform()
                            : destination == "loose" ? loose->transform()
                                                     : nullptr;
        mesh->transform()->SetParent(parent);
        EXPECT_EQ(Frame(), test.gathered ? Ids{1} : Ids{});
        Object::DestroyImmediate(mesh->gameObject());
    }
}

TEST_F(CullingGroupTest, AMeshEnabledOrActivatedUnderAnUnseenTargetStaysOut)
{
    PlacedTarget* model = AddModel("Model");
    MeshRenderer* mesh = AddMesh(1, model->gameObject());
    mesh->SetEnabled(false);
    GameObject* limb = m_World.CreateGameObject("Limb", model->gameObject());
    AddMesh(2, limb);
    limb->SetActive(false);
    model->sphere = kSphereInView;
    EXPECT_EQ(Frame(), Ids{});
    // Joining again changes no link of the tree: the meshes must still find their group.
    mesh->SetEnabled(true);
    limb->SetActive(true);
    model->sphere = kSphereOutOfSight;
    EXPECT_EQ(Frame(), Ids{});
    model->sphere = kSphereInView;
    EXPECT_EQ(Frame(), (Ids{1, 2}));
}

TEST_F(CullingGroupTest, WithoutItsTargetAGroupsMeshesAreGatheredEveryFrame)
{
    struct Case
    {
        const char* name;
        void (*leave)(PlacedTarget&);
    };
    const std::vector<Case> cases = {
        {"the target disabled", [](PlacedTarget& target) { target.SetEnabled(false); }},
        {"the target destroyed", [](PlacedTarget& target) { Object::Destroy(&target); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        PlacedTarget* target = AddModel("Model");
        GameObject* model = target->gameObject();
        AddMesh(1, model);
        ASSERT_EQ(Frame(), Ids{});
        test.leave(*target);
        m_World.RunFrame(kGroupFrame);
        EXPECT_EQ(Frame(), Ids{1});
        Object::DestroyImmediate(model);
    }
}

TEST_F(CullingGroupTest, TwoTargetsOnOneObjectShowTheirMeshesWhileEitherIsSeen)
{
    PlacedTarget* first = AddModel("Model");
    auto* second = first->gameObject()->AddComponent<PlacedTarget>();
    AddMesh(1, first->gameObject());
    second->sphere = kSphereOutOfSight;
    EXPECT_EQ(Frame(), Ids{});
    second->sphere = kSphereInView;
    EXPECT_EQ(Frame(), Ids{1});
    first->sphere = kSphereInView;
    second->sphere = kSphereOutOfSight;
    EXPECT_EQ(Frame(), Ids{1});
}

TEST_F(CullingGroupTest, MeshesDisabledOrDestroyedWhileCulledAreGoneWhenTheGroupIsSeenAgain)
{
    PlacedTarget* model = AddModel("Model");
    MeshRenderer* disabled = AddMesh(1, model->gameObject());
    MeshRenderer* destroyed = AddMesh(2, model->gameObject());
    AddMesh(3, model->gameObject());
    AddMesh(4, m_World.CreateGameObject("Loose"));
    EXPECT_EQ(Frame(), Ids{4});
    disabled->SetEnabled(false);
    Object::Destroy(destroyed->gameObject());
    EXPECT_EQ(Frame(), Ids{4});
    model->sphere = kSphereInView;
    EXPECT_EQ(Frame(), (Ids{3, 4}));
    disabled->SetEnabled(true);
    EXPECT_EQ(Frame(), (Ids{3, 4, 1}));
}

TEST_F(CullingGroupTest, AMeshDestroyedInTheFrameItsGroupIsSeenIsNotGathered)
{
    PlacedTarget* model = AddModel("Model");
    MeshRenderer* mesh = AddMesh(1, model->gameObject());
    AddMesh(2, model->gameObject());
    EXPECT_EQ(Frame(), Ids{});
    model->sphere = kSphereInView;
    Object::Destroy(mesh->gameObject());
    EXPECT_EQ(Frame(), Ids{2}) << "a mesh awaiting destruction no longer shows";
}

} // namespace
} // namespace rk
