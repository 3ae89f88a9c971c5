/*
 * Checks that physics queries find a body's sphere colliders where they sit, whether on the body's
 * object or on a child, and after they were moved, added or disabled. Each case builds its
 * colliders, adds the Rigidbody and runs a step; a case with a change applies it and runs another.
 * Rays cast straight down then have to hit at the listed x values and find nothing at the others.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace rk::test
{
namespace
{

// Where a body's solid colliders sit, and where downward rays must find them afterwards.
struct ShapeCase
{
    const char* name;
    // Adds the colliders to `root`, the body's object at the origin.
    void (*build)(World& world, GameObject& root);
    // Changes them after the first step, or null.
    void (*change)(World& world, GameObject& root);
    // x of the downward rays that must hit a collider of the body, on top of a sphere of radius 0.5 at y 0.
    std::vector<float> hits;
    // x of the downward rays that must find nothing.
    std::vector<float> misses;
};

// Leaves the radius at its default, on which the expected hit height of 0.5 depends. `center` is
// relative to the object that carries the collider.
SphereCollider* AddSphere(GameObject& object, const glm::vec3& center)
{
    auto* sphere = object.AddComponent<SphereCollider>();
    sphere->center = center;
    return sphere;
}

class BodyShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(BodyShapeTest, RaysFindTheBodysCollidersWhereTheySit)
{
    const ShapeCase& shape = GetParam();
    GameObject* root = world.CreateGameObject("Body");
    // The colliders exist before the body is added, so the body has to pick up those already
    // there, including one on a child.
    shape.build(world, *root);
    auto* body = root->AddComponent<Rigidbody>();
    // Gravity would pull the body below y 0 during the steps and spoil the expected hit height.
    body->SetUseGravity(false);
    RunSteps(1);
    if (shape.change)
    {
        shape.change(world, *root);
        // Gives the simulation a step to take up the change before the rays are cast.
        RunSteps(1);
    }
    for (float x : shape.hits)
    {
        SCOPED_TRACE(x);
        // Declared anew for each ray, so a result from an earlier one can't satisfy the checks.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit));
        // The hit must name the body on the root even when the collider sits on a child.
        EXPECT_EQ(hit.rigidbody, body);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->attachedRigidbody(), body);
        // The ray starts at y 5 and meets the sphere's top, 0 + 0.5, since x runs through its
        // centre.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
    for (float x : shape.misses)
    {
        SCOPED_TRACE(x);
        RaycastHit hit;
        // The listed x values lie 2 away from the remaining sphere's centre, well beyond its
        // radius, so a hit means an old or misplaced shape is still there.
        EXPECT_FALSE(Physics::Raycast({x, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BodyShapeTest,
    ::testing::Values(ShapeCase{"OneCentred",
                                [](World&, GameObject& root) { AddSphere(root, glm::vec3(0.f)); },
                                nullptr,
                                {0.f},
                                {2.f}},
                      ShapeCase{"OneOffCentre",
                                [](World&, GameObject& root) {
                                    AddSphere(root, {2.f, 0.f, 0.f});
                                },
                                nullptr,
                                {2.f},
                                {0.f}},
                      ShapeCase{"OneOnAChild",
                                [](World& world, GameObject& root)
                                {
                                    GameObject* child = world.CreateGameObject("Child", &root);
                                    // Here the offset comes from the child's transform while the
                                    // collider's own centre stays at zero.
                                    child->transform()->SetLocalPosition({-2.f, 0.f, 0.f});
                                    AddSphere(*child, glm::vec3(0.f));
                                },
                                nullptr,
                                {-2.f},
                                {0.f}},
                      ShapeCase{"CentreMovedAfterwards",
                                [](World&, GameObject& root) { AddSphere(root, glm::vec3(0.f)); },
                                [](World&, GameObject& root) {
                                    // Writes the field directly, with no call that tells the
                                    // physics, so the next step has to notice the new value.
                                    root.GetComponent<SphereCollider>()->center = {2.f, 0.f, 0.f};
                                },
                                {2.f},
                                {0.f}},
                      ShapeCase{"CentredAfterwards",
                                [](World&, GameObject& root) {
                                    AddSphere(root, {2.f, 0.f, 0.f});
                                },
                                [](World&, GameObject& root)
                                { root.GetComponent<SphereCollider>()->center = glm::vec3(0.f); },
                                {0.f},
                                {2.f}},
                      ShapeCase{"SecondAddedAfterwards",
                                [](World&, GameObject& root) { AddSphere(root, glm::vec3(0.f)); },
                                [](World&, GameObject& root) {
                                    // The first sphere must still be found as well, so `hits`
                                    // lists both 0 and -2.
                                    AddSphere(root, {-2.f, 0.f, 0.f});
                                },
                                {0.f, -2.f},
                                {2.f}},
                      ShapeCase{"SecondRemovedAfterwards",
                                [](World&, GameObject& root)
                                {
                                    // Added first because the change below disables the collider
                                    // that GetComponent returns, and -2 is the place expected to
                                    // be empty afterwards.
                                    AddSphere(root, {-2.f, 0.f, 0.f});
                                    AddSphere(root, glm::vec3(0.f));
                                },
                                [](World&, GameObject& root)
                                { root.GetComponent<SphereCollider>()->SetEnabled(false); },
                                {0.f},
                                {-2.f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rk::test
