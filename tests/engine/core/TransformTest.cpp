/*
 * Checks how transforms combine along a parent chain: reading and setting world and local poses,
 * changing parents, and finding and ordering children. The fixture supplies a parent at the origin
 * with one child, and each test changes local or world values and compares the result within a
 * small tolerance. The last test reads poses between changes, to show that stored world poses are
 * refreshed.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TransformTest : public ::testing::Test
{
protected:
    rk::World world;
    rk::Transform* parent = world.CreateGameObject("parent")->transform();
    rk::Transform* child = world.CreateGameObject("child", parent->gameObject())->transform();
};

TEST_F(TransformTest, ChildFollowsParentTranslationRotationAndScale)
{
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(glm::vec3(2.f));
    child->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by 10
    // to (12, 0, 0).
    ExpectNear(child->position(), {12, 0, 0}); // +Z turned 90 degrees about Y points along +X
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), glm::vec3(2.f));
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

TEST_F(TransformTest, EulerAnglesRoundTrip)
{
    // The pitch values stay below 90 degrees, where Euler angles would no longer be unique. Angles
    // such as 350 must come back as given, not as -10.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 270, 0}};
    for (const glm::vec3& angles : cases)
    {
        child->SetLocalEulerAngles(angles);
        ExpectNear(child->localEulerAngles(), angles, 1e-2f);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNot)
{
    parent->SetPosition({5, 0, 0});
    rk::Transform* other = world.CreateGameObject("other")->transform();
    other->SetPosition({1, 2, 3});
    // By default the world position is kept, so the local x becomes 1 - 5 = -4.
    other->SetParent(parent);
    ExpectNear(other->position(), {1, 2, 3});
    ExpectNear(other->localPosition(), {-4, 2, 3});
    // With false the local values are kept instead, so (-4, 2, 3) becomes the world position.
    other->SetParent(nullptr, false);
    ExpectNear(other->position(), {-4, 2, 3});
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesComponents)
{
    struct Flag : rk::Component
    {
        bool on = false;
        void OnEnable() override { on = true; }
        void OnDisable() override { on = false; }
    };
    auto* flag = world.CreateGameObject("flagged")->AddComponent<Flag>();
    parent->gameObject()->SetActive(false);
    flag->transform()->SetParent(parent);
    EXPECT_FALSE(flag->on);
    // As a root it no longer has an inactive object above it, so OnEnable runs again.
    flag->transform()->SetParent(nullptr);
    EXPECT_TRUE(flag->on);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget)
{
    child->SetParent(nullptr);
    child->SetPosition({0, 0, 0});
    child->LookAt({3, 0, 4});
    // The direction (3, 0, 4) has length 5, which gives (0.6, 0, 0.8).
    ExpectNear(child->forward(), {0.6f, 0, 0.8f});
    ExpectNear(child->up(), {0, 1, 0});
}

TEST_F(TransformTest, FindAndSiblingIndex)
{
    world.CreateGameObject("second", parent->gameObject());
    // The fixture's child already holds index 0.
    EXPECT_EQ(parent->Find("second")->GetSiblingIndex(), 1);
    parent->Find("second")->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0)->name(), "second");
    EXPECT_EQ(parent->Find("missing"), nullptr);
}

} // namespace

namespace
{
TEST_F(TransformTest, WorldPosesFollowEveryLaterChangeUpTheChain)
{
    rk::Transform* grandchild = world.CreateGameObject("grandchild", child->gameObject())->transform();
    grandchild->SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild->position(), {0, 1, 0}); // caches the whole chain

    parent->SetPosition({3, 0, 0});
    ExpectNear(grandchild->position(), {3, 1, 0});
    child->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(grandchild->position(), {2, 0, 0}); // +Y turned 90 degrees about Z points along -X
    parent->SetLocalScale(glm::vec3(2.f));
    // The scale doubles the offset from the parent: x = 3 - 2 * 1 = 1.
    ExpectNear(grandchild->position(), {1, 0, 0});

    rk::Transform* other = world.CreateGameObject("other")->transform();
    other->SetPosition({0, 10, 0});
    // Keeps the child's local rotation but leaves the old parent's scale and position behind, so
    // the offset is (-1, 0, 0) from (0, 10, 0).
    child->SetParent(other, false);
    ExpectNear(grandchild->position(), {-1, 10, 0});
}
} // namespace
