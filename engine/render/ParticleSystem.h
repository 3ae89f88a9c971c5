#pragma once
// A particle effect on an object (confetti, kick dust, sparks); the effect's children act with it.

#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Fields.h"

#include <functional>

namespace rk
{

class RenderQueue;

// Emits from its object's position along the object's up (+Y) axis. Advances with game time every
// frame while playing; Simulate advances it by a given time instead and leaves it paused.
class ParticleSystem : public Component
{
public:
    // Starts playing whenever the component becomes enabled.
    bool playOnAwake = true;
    // Advances with real time instead of game time (keeps effects moving while the game is paused).
    bool useUnscaledTime = false;

    // The effect's settings, edited in place.
    ParticleSettings& settings() { return m_Emitter.MutableSettings(); }
    // The effect's settings.
    const ParticleSettings& settings() const { return m_Emitter.GetSettings(); }
    // The simulation, for inspection.
    const ParticleEmitter& emitter() const { return m_Emitter; }

    // Starts (or resumes) the effect, and those of its descendants.
    void Play(bool withChildren = true);
    // Ends emission; live particles fade out on their own.
    void Stop(bool withChildren = true);
    // Freezes the effect where it is.
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Advances by `seconds` (after starting over at time 0 when `restart`), then leaves the effect paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Emitting and advancing every frame.
    bool isPlaying() const { return m_Emitter.IsPlaying(); }
    // Frozen until Play.
    bool isPaused() const { return m_Emitter.IsPaused(); }
    // Neither emitting nor holding live particles.
    bool isStopped() const { return !m_Emitter.IsAlive(); }
    // Live particles.
    int particleCount() const { return static_cast<int>(m_Emitter.Particles().size()); }

    // Adds the live particles to `queue`.
    void Submit(RenderQueue& queue);

    // Joins the world's render registry, and plays when `playOnAwake` is set.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Advances the effect by the frame's time.
    void Update() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<ParticleSystem>& fields);

private:
    // Runs `action` on this system, and on those below it when `withChildren`.
    void ForEachInTree(bool withChildren, const std::function<void(ParticleSystem&)>& action);
    // Hands the object's current world matrix to the emitter.
    void FollowTransform();

    // The emitter doing the work.
    ParticleEmitter m_Emitter;
};

} // namespace rk
