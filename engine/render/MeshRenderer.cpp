#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace rk
{

void MeshRenderer::Submit(RenderQueue& queue) const
{
    queue.SubmitMesh(mesh, material, transform()->localToWorldMatrix());
}

} // namespace rk
