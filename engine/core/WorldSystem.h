#pragma once
// A frame-loop service (input, physics, tweens, camera rig, UI, rendering) plugged into the world.

namespace rk
{

// Hooks the world calls at fixed points of every frame; the core itself knows no subsystem.
class WorldSystem
{
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before any fixed step: sample input.
    virtual void OnFrameStart(float /*unscaledDt*/) {}
    // After every component's FixedUpdate in one fixed step: step physics, send contacts.
    virtual void OnFixedStep(float /*fixedDt*/) {}
    // After Update, named timers and routines: advance tweens.
    virtual void OnAfterUpdate(float /*unscaledDt*/) {}
    // After LateUpdate: move cameras.
    virtual void OnAfterLateUpdate(float /*unscaledDt*/) {}
    // Lay out and drive the user interface.
    virtual void OnUI(float /*unscaledDt*/) {}
    // Draw the frame.
    virtual void OnRender() {}
};

} // namespace rk
