#pragma once
// The world's live render components, kept by the components themselves as they are enabled and
// disabled, so that drawing a frame never walks the whole scene.

#include "engine/core/WorldSystem.h"
#include "engine/render/ICullingTarget.h"
#include "engine/render/RenderList.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rk
{

class Camera;
class CameraView;
class Component;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TextLabel;
class Transform;
class World;
struct LightSetup;

// Enabled render components on active objects, per type, in the order they were enabled. It is a
// world system so that it exists (and Camera::main works) in worlds without a renderer too.
class RenderRegistry : public WorldSystem
{
public:
    // The registry of `world`'s render components.
    explicit RenderRegistry(const World& world) : m_World(world) {}

    // The registry of `world`, installed on first use.
    static RenderRegistry& Of(World& world);
    // The registry of the current world.
    static RenderRegistry& Current();
    // Whether a member should still be seen this frame: neither it nor an object above it is about to
    // be destroyed.
    static bool IsLive(const Component& component);

    // The first live camera tagged "MainCamera", else the first live one; null if none.
    Camera* MainCamera();
    // The first live light; null if none.
    Light* Sun();

    // Enabled cameras.
    RenderList<Camera>& Cameras() { return m_Cameras; }
    // Enabled lights.
    RenderList<Light>& Lights() { return m_Lights; }
    // Enabled mesh renderers.
    RenderList<MeshRenderer>& Meshes() { return m_Meshes; }
    // Enabled line renderers.
    RenderList<LineRenderer>& Lines() { return m_Lines; }
    // Enabled particle systems.
    RenderList<ParticleSystem>& Effects() { return m_Effects; }
    // Enabled text labels.
    RenderList<TextLabel>& Labels() { return m_Labels; }

    // Starts telling `target` whether each drawn frame can show it, and gathering its group only then.
    void AddCullingTarget(ICullingTarget* target);
    // Stops telling `target`; its meshes are gathered as if it had never joined.
    void RemoveCullingTarget(ICullingTarget* target);

    // Tells every culling target whether a frame seen through `camera` (at `aspect`, width over height)
    // and lit by `light` can show it: in the camera's view, or in the sun's shadow volume when it casts.
    void TellCullingTargets(const CameraView& camera, float aspect, const LightSetup& light);

    // Like Meshes().ForEachFetchingAhead, but over the meshes the last told frame may show: those of an
    // unseen culling target's group are passed over without being read.
    template <class Visit, class Fetch>
    void ForEachMeshThatMayShow(Visit&& visit, Fetch&& fetch)
    {
        RefreshCullingGroups();
        m_Meshes.ForEachAdmitted([&](std::int32_t group) { return group < 0 || m_GroupSeen[group]; },
                                 std::forward<Visit>(visit), std::forward<Fetch>(fetch));
    }

private:
    // The key of a mesh that no culling target holds.
    static constexpr std::int32_t kNoGroup = -2;

    // Gives every mesh the group it belongs to: all of them after the tree or the targets changed, else
    // only those that joined since.
    void RefreshCullingGroups();
    // Renumbers the groups, one per culling root, in the targets' order.
    void NumberGroups();
    // The group of the nearest culling root at or above `renderer`'s object, or kNoGroup.
    std::int32_t GroupOf(const MeshRenderer& renderer) const;

    // The world whose tree the groups follow.
    const World& m_World;
    // Enabled cameras.
    RenderList<Camera> m_Cameras;
    // Enabled lights.
    RenderList<Light> m_Lights;
    // Enabled mesh renderers.
    RenderList<MeshRenderer> m_Meshes;
    // Enabled line renderers.
    RenderList<LineRenderer> m_Lines;
    // Enabled particle systems.
    RenderList<ParticleSystem> m_Effects;
    // Enabled text labels.
    RenderList<TextLabel> m_Labels;
    // Members told whether they can be seen.
    RenderList<ICullingTarget> m_CullingTargets;
    // The group of each culling root.
    std::unordered_map<const Transform*, std::int32_t> m_GroupOfRoot;
    // The group of each culling target, in the targets' order.
    std::vector<std::int32_t> m_TargetGroups;
    // Whether the last told frame may show each group (any of its targets seen); 1 until told.
    std::vector<std::uint8_t> m_GroupSeen;
    // The tree's version the groups were given for.
    std::uint64_t m_GroupsVersion = 0;
    // Whether a culling target joined or left since the groups were given.
    bool m_TargetsChanged = true;
};

} // namespace rk
