/*
 * Creates render components through the type registry and fills them from JSON entries, then
 * checks the resulting fields. Load holds the shared path: register the types, look one up by
 * name, attach a new instance to a fresh object and run the type's reader on it. The last test
 * checks the lookup alone.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rk
{
namespace
{

// Builds a component of the registered type `name` from a scene entry.
template <class T>
T* Load(World& world, const char* name, const nlohmann::json& entry)
{
    // Repeated on each call, so a test works whichever one runs first; registering the same types
    // again has to be harmless.
    RegisterRenderTypes();
    const ComponentType* type = TypeRegistry::Instance().FindComponent(name);
    EXPECT_NE(type, nullptr) << name;
    // The cast is unchecked: T must be the class registered under `name`.
    auto* component = static_cast<T*>(
        world.CreateGameObject()->AddComponent(type->create(), type->name, type->executionOrder));
    FieldReadContext context("inline.json");
    type->read(entry, *component, context);
    return component;
}

TEST(RenderTypes, MeshRendererReadsItsKindByNameAndItsMaterial)
{
    World world;
    auto* mesh = Load<MeshRenderer>(
        world, "MeshRenderer",
        {{"mesh", "Capsule"}, {"material", {{"color", {0.5, 0.25, 1.0, 1.0}}, {"lit", false}}}});
    EXPECT_EQ(mesh->mesh, MeshKind::Capsule);
    EXPECT_EQ(mesh->color(), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FALSE(mesh->material.lit);
    EXPECT_TRUE(mesh->material.castShadows) << "fields a file leaves out keep their defaults";
}

TEST(RenderTypes, UnknownMeshNameIsAnError)
{
    World world;
    // Any exception type will do here; what matters is that the name isn't replaced by a default
    // shape.
    EXPECT_ANY_THROW(Load<MeshRenderer>(world, "MeshRenderer", {{"mesh", "Teapot"}}));
}

TEST(RenderTypes, CameraAndLineFieldsRoundTheirNestedValues)
{
    World world;
    // The field of view is a JSON integer read into a float, and the sky gives only one of its
    // fields.
    auto* camera = Load<Camera>(world, "Camera", {{"fieldOfView", 45}, {"sky", {{"top", {0, 0, 1}}}}});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->sky.top, glm::vec3(0, 0, 1));
    auto* line = Load<LineRenderer>(world, "LineRenderer",
                                    {{"positions", {{0, 0, 0}, {1, 2, 3}}}, {"useWorldSpace", false}});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 2, 3));
    EXPECT_FALSE(line->useWorldSpace);
}

TEST(RenderTypes, EveryRenderComponentIsRegistered)
{
    RegisterRenderTypes();
    for (const char* name : {"MeshRenderer", "Camera", "Light", "LineRenderer", "ParticleSystem"})
    {
        EXPECT_NE(TypeRegistry::Instance().FindComponent(name), nullptr) << name;
    }
}

} // namespace
} // namespace rk
