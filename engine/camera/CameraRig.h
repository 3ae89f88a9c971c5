#pragma once
// The frame-loop service that moves every virtual camera, then lets each brain show its live one.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace rk
{

class CameraBrain;
class VirtualCamera;
class World;

// Runs after LateUpdate: virtual cameras first, then brains.
class CameraRig : public WorldSystem
{
public:
    // A rig for `world`.
    explicit CameraRig(World& world) : m_World(world) {}
    // The rig of `world`, added to it on first use.
    static CameraRig& In(World& world);

    // Registers a virtual camera (it takes part while enabled).
    void Add(VirtualCamera* camera);
    // Registers a brain (it runs while enabled).
    void Add(CameraBrain* brain);
    // Enabled virtual cameras on active objects.
    std::vector<VirtualCamera*> ActiveCameras();

    // Moves the cameras and runs the brains with the frame's game time.
    void OnAfterLateUpdate(float unscaledDt) override;

private:
    // The world the rig serves.
    World& m_World;
    // Registered virtual cameras; destroyed ones are dropped each frame.
    std::vector<Ref<VirtualCamera>> m_Cameras;
    // Registered brains; destroyed ones are dropped each frame.
    std::vector<Ref<CameraBrain>> m_Brains;
};

} // namespace rk
