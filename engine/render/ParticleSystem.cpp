/*
 * Passes playback calls on to a simulation held by the component, either for this object alone or
 * for the whole subtree through one shared walk. Each frame the update takes the object's world
 * matrix first and then advances the clock, so new particles start where the object is now.
 * Drawing takes the matrix again and copies the particles into the frame's queue. Enabling and
 * disabling only join and leave the registry, apart from the optional automatic start.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

namespace rk
{

void ParticleSystem::ForEachInTree(bool withChildren, const std::function<void(ParticleSystem&)>& action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    // The list holds this component first, then descendants depth-first.
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    {
        action(*system);
    }
}

// Emission positions come from the transform at the moment of emission, so it is refreshed before
// every advance and before drawing local-space particles.
void ParticleSystem::FollowTransform()
{
    m_Emitter.SetTransform(transform()->localToWorldMatrix());
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachInTree(withChildren,
                  [](ParticleSystem& system)
                  {
                      // Every system in the walk takes its own object's matrix, not that of the
                      // system the call was made on.
                      system.FollowTransform();
                      system.m_Emitter.Play();
                  });
}

void ParticleSystem::Stop(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) { system.m_Emitter.Stop(); });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) { system.m_Emitter.Pause(); });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) { system.m_Emitter.Clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForEachInTree(withChildren,
                  [seconds, restart](ParticleSystem& system)
                  {
                      system.FollowTransform();
                      system.m_Emitter.Simulate(seconds, restart);
                  });
}

void ParticleSystem::Submit(RenderQueue& queue)
{
    FollowTransform();
    queue.SubmitParticles(m_Emitter);
}

void ParticleSystem::OnEnable()
{
    RenderRegistry::Current().Effects().Add(this);
    if (playOnAwake)
    {
        // Only this system starts: a descendant follows its own playOnAwake, which a walk over the
        // children would override.
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    RenderRegistry::Current().Effects().Remove(this);
}

void ParticleSystem::Update()
{
    FollowTransform();
    // A paused emitter ignores this call, so pausing needs no check here.
    m_Emitter.Update(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::DescribeFields(Fields<ParticleSystem>& fields)
{
    // The key "settings" is bound to the whole emitter, whose FieldCodec reads and writes just its
    // ParticleSettings.
    fields("playOnAwake", &ParticleSystem::playOnAwake)("useUnscaledTime", &ParticleSystem::useUnscaledTime)(
        "settings", &ParticleSystem::m_Emitter);
}

} // namespace rk
