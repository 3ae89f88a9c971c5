#include "engine/render/RenderRegistry.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/LightSetup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/ViewVolume.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <memory>

namespace rk
{
namespace
{

// A shadow reaches a few texels beyond its caster: the map's volume snaps to whole texels (one) and the
// filter reads a texel to each side, blending with its neighbour (two). Counted for the coarsest map a
// build may choose.
constexpr float kShadowReachTexels = 4.f;
constexpr float kCoarsestShadowMap = 512.f;

// Whether the sphere (centre xyz, radius w) reaches inside every plane.
bool SphereReaches(const std::array<glm::vec4, 6>& planes, const glm::vec4& sphere)
{
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), glm::vec3(sphere)) + plane.w < -sphere.w)
            return false;
    return true;
}

// Whether the sphere, swept `length` along `direction`, reaches inside every plane: a capsule entirely behind
// one plane cannot reach the space they bound.
bool SweptSphereReaches(const std::array<glm::vec4, 6>& planes, const glm::vec4& sphere,
                        const glm::vec3& direction, float length)
{
    for (const glm::vec4& plane : planes)
    {
        const float sweep = std::max(0.f, glm::dot(glm::vec3(plane), direction) * length);
        if (glm::dot(glm::vec3(plane), glm::vec3(sphere)) + plane.w + sweep < -sphere.w)
            return false;
    }
    return true;
}

// Whether the sphere's shadow may fall on anything in `view`: it must lie in the sun's volume, and its
// shadow, cast along the light until it leaves that volume, must cross the view.
bool ShadowReaches(const std::array<glm::vec4, 6>& view, const std::array<glm::vec4, 6>& sun,
                   const glm::vec3& light, glm::vec4 sphere)
{
    // Opposite sides' offsets add up to the volume's width.
    const float width = sun[0].w + sun[1].w;
    sphere.w += kShadowReachTexels * width / kCoarsestShadowMap;
    if (!SphereReaches(sun, sphere))
        return false;
    // The last plane is the volume's far side, square to the light.
    const glm::vec4& farSide = sun[5];
    const float depthLeft = glm::dot(glm::vec3(farSide), glm::vec3(sphere)) + farSide.w + sphere.w;
    return SweptSphereReaches(view, sphere, light, depthLeft);
}

} // namespace

RenderRegistry& RenderRegistry::Of(World& world)
{
    if (RenderRegistry* registry = world.GetSystem<RenderRegistry>())
    {
        return *registry;
    }
    return world.AddSystem(std::make_unique<RenderRegistry>(world));
}

RenderRegistry& RenderRegistry::Current()
{
    return Of(World::Current());
}

// Destroy takes effect at the end of the frame, and takes the object's children with it; until then the
// components stay enabled but must no longer show.
bool RenderRegistry::IsLive(const Component& component)
{
    return !component.IsDestroyRequested() && !component.gameObject()->awaitsDestruction();
}

// Looked up on every call rather than cached: there are only a few cameras, and a tag can change at any
// time without the registry hearing of it.
Camera* RenderRegistry::MainCamera()
{
    Camera* first = nullptr;
    Camera* tagged = m_Cameras.FindIf(
        [&](Camera& camera)
        {
            if (!IsLive(camera))
            {
                return false;
            }
            first = first ? first : &camera;
            return camera.CompareTag("MainCamera");
        });
    return tagged ? tagged : first;
}

void RenderRegistry::AddCullingTarget(ICullingTarget* target)
{
    m_CullingTargets.Add(target);
    m_TargetsChanged = true;
}

void RenderRegistry::RemoveCullingTarget(ICullingTarget* target)
{
    m_CullingTargets.Remove(target);
    m_TargetsChanged = true;
}

void RenderRegistry::TellCullingTargets(const CameraView& camera, float aspect, const LightSetup& light)
{
    RefreshCullingGroups();
    if (m_CullingTargets.Size() == 0)
        return;
    const std::array<glm::vec4, 6> view = ViewVolume(camera.Projection(aspect) * camera.View()).Planes();
    // A target off the screen still shadows what is on it. The resolution only snaps the sun's volume,
    // which the shadows' reach margin covers.
    const std::array<glm::vec4, 6> shadow =
        ViewVolume(ShadowMap::FitLight(camera, aspect, light, 2048)).Planes();
    const glm::vec3 direction = glm::normalize(light.direction);
    std::fill(m_GroupSeen.begin(), m_GroupSeen.end(), std::uint8_t{0});
    std::size_t index = 0;
    m_CullingTargets.ForEach(
        [&](ICullingTarget& target)
        {
            const glm::vec4 sphere = target.CullingSphere();
            const bool seen = SphereReaches(view, sphere) ||
                              (light.shadows && ShadowReaches(view, shadow, direction, sphere));
            m_GroupSeen[static_cast<std::size_t>(m_TargetGroups[index++])] |= seen ? 1 : 0;
            target.SetSeen(seen);
        });
}

// Only a change to the tree can move a mesh into or out of a group, and only a target joining or leaving
// can make or end one; a mesh that merely joined takes the group above it.
void RenderRegistry::RefreshCullingGroups()
{
    if (m_TargetsChanged || m_World.HierarchyVersion() != m_GroupsVersion)
    {
        NumberGroups();
        m_Meshes.KeyAll([this](const MeshRenderer& renderer) { return GroupOf(renderer); });
        m_GroupsVersion = m_World.HierarchyVersion();
        m_TargetsChanged = false;
        return;
    }
    m_Meshes.KeyNew([this](const MeshRenderer& renderer) { return GroupOf(renderer); });
}

void RenderRegistry::NumberGroups()
{
    m_GroupOfRoot.clear();
    m_TargetGroups.clear();
    m_CullingTargets.ForEach(
        [&](const ICullingTarget& target)
        {
            const auto next = static_cast<std::int32_t>(m_GroupOfRoot.size());
            m_TargetGroups.push_back(m_GroupOfRoot.try_emplace(target.CullingRoot(), next).first->second);
        });
    m_GroupSeen.assign(m_GroupOfRoot.size(), 1);
}

std::int32_t RenderRegistry::GroupOf(const MeshRenderer& renderer) const
{
    if (m_GroupOfRoot.empty())
        return kNoGroup;
    for (const Transform* link = renderer.transform(); link; link = link->parent())
        if (const auto found = m_GroupOfRoot.find(link); found != m_GroupOfRoot.end())
            return found->second;
    return kNoGroup;
}

Light* RenderRegistry::Sun()
{
    return m_Lights.FindIf([](const Light& light) { return IsLive(light); });
}

} // namespace rk
