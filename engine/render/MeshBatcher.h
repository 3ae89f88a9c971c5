#pragma once
// Groups a frame's meshes into instanced batches: one draw per mesh kind and shading kind.

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/render/RenderQueue.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rk
{

// Turns mesh submissions into per-instance data and the batches that draw it.
class MeshBatcher
{
public:
    // What the GPU reads per instance.
    struct Instance
    {
        // Mesh-to-world matrix.
        glm::mat4 world;
        // Material colour.
        glm::vec4 color;
        // Inverse transpose of the world matrix's upper 3x3, so scaled normals stay perpendicular.
        glm::mat3 normal;
    };

    // A range of instances drawn with one call.
    struct Batch
    {
        // Mesh drawn.
        MeshKind mesh;
        // Shading shared by the batch (its colour is per instance).
        Material material;
        // First instance.
        std::uint32_t first;
        // Number of instances.
        std::uint32_t count;
    };

    // Rebuilds the batches from `meshes` seen by `camera`: opaque batches first (grouped regardless of
    // order), then transparent ones back to front, merged only where neighbours share a batch.
    void Build(const std::vector<RenderQueue::MeshItem>& meshes, const CameraView& camera);

    // Instance data of every batch, batch after batch.
    const std::vector<Instance>& Instances() const { return m_Instances; }
    // Opaque batches.
    const std::vector<Batch>& Opaque() const { return m_Opaque; }
    // Transparent batches in drawing order.
    const std::vector<Batch>& Transparent() const { return m_Transparent; }

private:
    // Adds `item` as one instance, joining the last batch when it shares mesh and material.
    void AppendRun(std::vector<Batch>& batches, const RenderQueue::MeshItem& item);

    // Instance data of every batch.
    std::vector<Instance> m_Instances;
    // Opaque batches.
    std::vector<Batch> m_Opaque;
    // Transparent batches, back to front.
    std::vector<Batch> m_Transparent;
    // Scratch: mesh indices in drawing order, reused every frame.
    std::vector<std::uint32_t> m_Order;
};

} // namespace rk
