/*
 * Collects a world's virtual cameras and brains and updates them after late update. Cameras go
 * first, so brains work from poses computed in the same pass.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

#include <algorithm>

namespace rk
{

namespace
{

template <class T>
void DropDestroyed(std::vector<Ref<T>>& list)
{
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

} // namespace

CameraRig& CameraRig::In(World& world)
{
    // The rig is created on the first request and found again afterwards.
    if (CameraRig* rig = world.GetSystem<CameraRig>())
        return *rig;
    return world.AddSystem(std::make_unique<CameraRig>(world));
}

void CameraRig::Add(VirtualCamera* camera)
{
    m_Cameras.emplace_back(camera);
}

void CameraRig::Add(CameraBrain* brain)
{
    m_Brains.emplace_back(brain);
}

std::vector<VirtualCamera*> CameraRig::ActiveCameras()
{
    DropDestroyed(m_Cameras);
    std::vector<VirtualCamera*> active;
    for (const Ref<VirtualCamera>& camera : m_Cameras)
        if (camera->isActiveAndEnabled())
            active.push_back(camera.Get());
    return active;
}

void CameraRig::OnAfterLateUpdate(float /*unscaledDt*/)
{
    // Uses the world's deltaTime instead of the unscaled argument, so blends run on game time.
    const float dt = m_World.time().deltaTime;
    const std::vector<VirtualCamera*> cameras = ActiveCameras();
    for (VirtualCamera* camera : cameras)
        camera->UpdateCamera(dt);
    DropDestroyed(m_Brains);
    // Looping over a copy keeps the iteration valid if an update adds a brain; the check inside
    // skips one destroyed by an earlier update.
    const std::vector<Ref<CameraBrain>> brains = m_Brains;
    for (const Ref<CameraBrain>& brain : brains)
        if (brain && brain->isActiveAndEnabled())
            brain->UpdateBrain(dt, cameras);
}

} // namespace rk
