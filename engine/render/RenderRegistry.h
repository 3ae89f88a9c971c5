#pragma once
// The world's live render components, kept by the components themselves as they are enabled and
// disabled, so that drawing a frame never walks the whole scene.

#include "engine/core/WorldSystem.h"
#include "engine/render/ICullingTarget.h"
#include "engine/render/RenderList.h"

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
class World;
struct LightSetup;

// Enabled render components on active objects, per type, in the order they were enabled. It is a
// world system so that it exists (and Camera::main works) in worlds without a renderer too.
class RenderRegistry : public WorldSystem
{
public:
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
    // Members that want to hear whether each drawn frame can show them.
    RenderList<ICullingTarget>& CullingTargets() { return m_CullingTargets; }

    // Tells every culling target whether a frame seen through `camera` (at `aspect`, width over height)
    // and lit by `light` can show it: in the camera's view, or in the sun's shadow volume when it casts.
    void TellCullingTargets(const CameraView& camera, float aspect, const LightSetup& light);

private:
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
};

} // namespace rk
