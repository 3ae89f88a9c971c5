/*
 * Passes a component's mesh, material and world matrix to the render queue, and registers it for
 * drawing between OnEnable and OnDisable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

namespace rk
{

void MeshRenderer::Submit(RenderQueue& queue) const
{
    queue.SubmitMesh(mesh, material, transform()->localToWorldMatrix());
}

void MeshRenderer::OnEnable()
{
    // Registers this object's address, so OnDisable must run before the object goes away.
    RenderRegistry::Current().Meshes().Add(this);
}

void MeshRenderer::OnDisable()
{
    RenderRegistry::Current().Meshes().Remove(this);
}

void MeshRenderer::DescribeFields(Fields<MeshRenderer>& fields)
{
    fields("mesh", &MeshRenderer::mesh)("material", &MeshRenderer::material);
}

} // namespace rk
