#include "engine/scene/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace
{

class MeshRenderer : public rk::Component
{
public:
    glm::vec4 color{1.f};
    std::string mesh = "Box";
    rk::Ref<rk::Transform> target;
    float speed = 1.f;
    static void DescribeFields(rk::Fields<MeshRenderer>& f)
    {
        f("color", &MeshRenderer::color)("mesh", &MeshRenderer::mesh)("target", &MeshRenderer::target)(
            "speed", &MeshRenderer::speed);
    }
};

TEST(FieldTableTest, Compiles)
{
    rk::World world;
    auto* object = world.CreateGameObject("a");
    auto* renderer = object->AddComponent<MeshRenderer>();
    rk::FieldReadContext context("inline");
    rk::FieldTable<MeshRenderer>::Read(nlohmann::json::parse(R"({"speed": 3, "color": "#FF000080"})"),
                                       *renderer, context);
    EXPECT_EQ(renderer->speed, 3.f);
    EXPECT_EQ(renderer->mesh, "Box");
}

} // namespace
