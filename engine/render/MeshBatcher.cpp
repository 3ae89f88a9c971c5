#include "engine/render/MeshBatcher.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{
namespace
{

// Everything but the colour decides which batch a mesh joins.
int BatchKey(const RenderQueue::MeshItem& item)
{
    return static_cast<int>(item.mesh) * 8 + (item.material.lit ? 4 : 0) +
           (item.material.transparent ? 2 : 0) + (item.material.castShadows ? 1 : 0);
}

bool SameBatch(const MeshBatcher::Batch& batch, const RenderQueue::MeshItem& item)
{
    return batch.mesh == item.mesh && batch.material.lit == item.material.lit &&
           batch.material.transparent == item.material.transparent &&
           batch.material.castShadows == item.material.castShadows;
}

// A flattened object (a scale of 0 on some axis, common at the start of a pop-in tween) has no inverse;
// its own matrix keeps the normals finite and the shader normalises them.
glm::mat3 NormalMatrix(const glm::mat4& world)
{
    const glm::mat3 linear(world);
    return std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
}

} // namespace

void MeshBatcher::Build(const std::vector<RenderQueue::MeshItem>& meshes, const CameraView& camera)
{
    m_Instances.clear();
    m_Opaque.clear();
    m_Transparent.clear();

    m_Order.clear();
    for (std::uint32_t i = 0; i < meshes.size(); ++i)
    {
        if (!meshes[i].material.transparent)
        {
            m_Order.push_back(i);
        }
    }
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [&](std::uint32_t a, std::uint32_t b)
                     { return BatchKey(meshes[a]) < BatchKey(meshes[b]); });
    for (std::uint32_t index : m_Order)
    {
        AppendRun(m_Opaque, meshes[index]);
    }

    // Blending needs far-to-near order, so transparent meshes batch only with their sorted neighbours.
    m_Order.clear();
    for (std::uint32_t i = 0; i < meshes.size(); ++i)
    {
        if (meshes[i].material.transparent)
        {
            m_Order.push_back(i);
        }
    }
    const glm::mat4& view = camera.View();
    auto depth = [&](std::uint32_t index) { return (view * meshes[index].world[3]).z; };
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return depth(a) < depth(b); });
    for (std::uint32_t index : m_Order)
    {
        AppendRun(m_Transparent, meshes[index]);
    }
}

void MeshBatcher::AppendRun(std::vector<Batch>& batches, const RenderQueue::MeshItem& item)
{
    if (batches.empty() || !SameBatch(batches.back(), item))
    {
        batches.push_back({item.mesh, item.material, static_cast<std::uint32_t>(m_Instances.size()), 0});
    }
    m_Instances.push_back({item.world, item.material.color, NormalMatrix(item.world)});
    ++batches.back().count;
}

} // namespace rk
