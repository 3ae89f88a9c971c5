/*
 * Checks ray and sphere casts against boxes at known places, so that expected distances can be
 * worked out by hand. Most tests share two boxes on one line and vary length, layer mask, trigger
 * state or position; the last one uses a bare world to cast from inside colliders. Many cast
 * without running a step first, so queries have to see objects as soon as they are placed.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace rk::test
{
namespace
{

// Two unit boxes on the +z axis: "Near" at z = 5 (layer 3) and "Far" at z = 10 (layer 0).
class RaycastTest : public PhysicsFixture
{
protected:
    void SetUp() override
    {
        nearBox = StaticBox("Near", {0.f, 0.f, 5.f}, glm::vec3(1.f));
        nearBox->gameObject()->layer = 3;
        farBox = StaticBox("Far", {0.f, 0.f, 10.f}, glm::vec3(1.f));
    }

    BoxCollider* nearBox = nullptr;
    BoxCollider* farBox = nullptr;
};

// The direction has length 2, yet the distance comes back in world units: the box centred at z = 5
// has its face at 4.5.
TEST_F(RaycastTest, HitsTheNearestCollider)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, hit));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_EQ(hit.transform, nearBox->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
}

// One combination of ray length and layer mask, with the name of the object it should hit.
struct RayCase
{
    const char* name;
    float maxDistance;
    int layerMask;
    const char* expected; // null: no hit
};

class RayFilterTest : public RaycastTest, public ::testing::WithParamInterface<RayCase>
{
};

TEST_P(RayFilterTest, RespectsLengthAndLayerMask)
{
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, c.maxDistance, c.layerMask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found)
    {
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    }
}

// The faces lie at z = 4.5 and 9.5, so 4 stops short, 4.6 reaches "Near" and 9 misses "Far". `~(1
// << 3)` clears just the bit of layer 3, which hides "Near", while a mask of 0 hides both boxes.
INSTANTIATE_TEST_SUITE_P(Cases, RayFilterTest,
                         ::testing::Values(RayCase{"TooShort", 4.f, Physics::AllLayers, nullptr},
                                           RayCase{"JustLongEnough", 4.6f, Physics::AllLayers, "Near"},
                                           RayCase{"MaskSkipsNear", 100.f, ~(1 << 3), "Far"},
                                           RayCase{"MaskSkipsNearTooShortForFar", 9.f, ~(1 << 3), nullptr},
                                           RayCase{"MaskOnlyNear", 100.f, 1 << 3, "Near"},
                                           RayCase{"EmptyMask", 100.f, 0, nullptr},
                                           RayCase{"ZeroLength", 0.f, Physics::AllLayers, nullptr}),
                         [](const ::testing::TestParamInfo<RayCase>& info)
                         { return std::string(info.param.name); });

// A trigger does not block bodies, but a ray still reports it.
TEST_F(RaycastTest, HitsTriggers)
{
    nearBox->isTrigger = true;
    RunSteps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, nearBox);
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst)
{
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_EQ(hits[1].collider, farBox);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    // Both boxes lie behind this ray.
    EXPECT_TRUE(Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}).empty());
}

TEST_F(RaycastTest, SeesObjectsMovedOrAddedThisFrame)
{
    RunSteps(1);
    // No step runs from here on, so each cast must pick up the change made just before it. The
    // moved box now has its face at z = 1.5.
    nearBox->transform()->SetPosition({0.f, 0.f, 2.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    BoxCollider* late = StaticBox("Late", {0.f, 0.f, 1.f}, glm::vec3(1.f));
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, late);
    // Deactivating the closer box must uncover the one behind it at once.
    late->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, nearBox);
}

// The hit names the child as the collider, but its body and transform are those of the root.
TEST_F(RaycastTest, ReportsTheBodyOfAChildCollider)
{
    GameObject* root = world.CreateGameObject("Mover");
    root->transform()->SetPosition({0.f, 0.f, 2.f});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* child = world.CreateGameObject("Part", root);
    auto* part = child->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, root->transform());
}

TEST_F(RaycastTest, LayerMaskAppliesToCollidersInsideABody)
{
    GameObject* root = world.CreateGameObject("Mover");
    root->transform()->SetPosition({0.f, 0.f, 2.f});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<BoxCollider>();
    // Set after the collider and body were added, so the cast has to use the layer as it is now.
    // The box at z = 2 would otherwise be hit before "Near".
    root->layer = 7;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, ~(1 << 7)));
    EXPECT_EQ(hit.collider, nearBox);
}

TEST_F(RaycastTest, SphereCastStopsAtTheSphereTouchingTheSurface)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.5f, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, nearBox);
    // The distance is how far the centre travels: the face at 4.5 minus the radius of 0.5.
    EXPECT_NEAR(hit.distance, 4.f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // Passes beside the near box only when the sphere is small enough.
    EXPECT_FALSE(Physics::SphereCast({0.f, 0.8f, 0.f}, 0.25f, {0.f, 0.f, 1.f}, hit));
    // The box's upper edge is at y = 0.5, 0.3 below the path: a radius of 0.25 passes and 0.4 does
    // not.
    EXPECT_TRUE(Physics::SphereCast({0.f, 0.8f, 0.f}, 0.4f, {0.f, 0.f, 1.f}, hit));
}

} // namespace
} // namespace rk::test

namespace rk::test
{
namespace
{

using RayOriginTest = PhysicsFixture;

// The origin lies inside both the ball and the trigger zone, which reaches to z = 2. Neither may
// be reported, not even where the ray leaves them, so the wall is the single hit.
TEST_F(RayOriginTest, RayStartingInsideAColliderDoesNotHitIt)
{
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    ball->SetUseGravity(false);
    BoxCollider* zone = StaticBox("Zone", {0.f, 0.f, 0.f}, glm::vec3(4.f));
    zone->isTrigger = true;
    BoxCollider* wall = StaticBox("Wall", {0.f, 0.f, 6.f}, glm::vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}).size(), 1u);
}

} // namespace
} // namespace rk::test
