#pragma once
// Draws one generated mesh at its object's transform.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Fields.h"

#include <glm/vec4.hpp>

namespace rk
{

class RenderQueue;

// A mesh of the object; drawn while the component is enabled and the object active.
class MeshRenderer : public Component
{
public:
    // Which generated mesh is drawn.
    MeshKind mesh = MeshKind::Box;
    // How it is shaded.
    Material material;

    // The material colour.
    const glm::vec4& color() const { return material.color; }
    // Sets the material colour (tweens and skins change it at run time).
    void SetColor(const glm::vec4& value) { material.color = value; }

    // Adds this mesh to `queue` at the object's current world matrix.
    void Submit(RenderQueue& queue) const;
    // Joins the world's render registry.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<MeshRenderer>& fields);
};

} // namespace rk
