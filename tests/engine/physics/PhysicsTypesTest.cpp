/*
 * Checks that physics components can be built from JSON, first one component at a time through the
 * type registry and then as a whole prefab that is simulated. The single reads go through a helper
 * that creates the component, attaches it to a new object and fills in its fields.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

namespace rk::test
{
namespace
{

class PhysicsTypesTest : public PhysicsFixture
{
protected:
    // Runs before each test, ahead of any lookup by type name.
    void SetUp() override { RegisterPhysicsTypes(); }

    // `T` must be the class registered under `typeName`, since the cast is unchecked. An unknown
    // name records a failure and gives null, so callers assert on the result before using it;
    // errors from reading the fields pass through to the caller.
    template <class T>
    T* Read(const char* typeName, const char* json)
    {
        const ComponentType* type = TypeRegistry::Instance().FindComponent(typeName);
        EXPECT_NE(type, nullptr);
        if (!type)
            return nullptr;
        GameObject* object = world.CreateGameObject(typeName);
        auto* component =
            static_cast<T*>(object->AddComponent(type->create(), type->name, type->executionOrder));
        FieldReadContext context("inline");
        type->read(nlohmann::json::parse(json), *component, context);
        return component;
    }
};

TEST_F(PhysicsTypesTest, RigidbodyFieldsReadByNameIncludingNamedConstraints)
{
    auto* body = Read<Rigidbody>("Rigidbody", R"({"mass": 2.5, "drag": 0.5, "angularDrag": 0,
        "useGravity": false, "isKinematic": true, "constraints": "FreezeRotation"})");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
}

// `isTrigger` and `center` are the fields shared between colliders, read here together with the
// box's own size.
TEST_F(PhysicsTypesTest, ColliderFieldsIncludeTheSharedOnes)
{
    auto* box =
        Read<BoxCollider>("BoxCollider", R"({"isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]})");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(box->size, glm::vec3(2.f, 3.f, 4.f));
    auto* capsule =
        Read<CapsuleCollider>("CapsuleCollider", R"({"radius": 0.25, "height": 1.5, "direction": 2})");
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_FLOAT_EQ(Read<SphereCollider>("SphereCollider", R"({"radius": 2})")->radius, 2.f);
}

TEST_F(PhysicsTypesTest, UnknownFieldIsAnError)
{
    // The key is misspelled on purpose: it must be reported instead of leaving the radius at its
    // default.
    EXPECT_THROW(Read<SphereCollider>("SphereCollider", R"({"radious": 2})"), SceneError);
}

TEST_F(PhysicsTypesTest, PrefabBuiltBodyFallsOntoItsFloor)
{
    const auto prefab = Prefab::FromText(R"({"format": 1, "objects": [{"name": "Level", "children": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Ball", "tag": "Ball", "transform": {"position": [0, 3, 0]},
         "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "mass": 2}]}]}]})");
    GameObject* level = Instantiate(*prefab);
    Transform* ball = level->transform()->Find("Ball");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->GetComponent<Rigidbody>(), nullptr);
    // The collider is listed before the body in the text, yet it must still end up attached to it.
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), ball->GetComponent<Rigidbody>());
    RunFrames(240);
    // The floor's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}

} // namespace
} // namespace rk::test
