#pragma once
// A CPU particle effect: emits, moves and ages particles; drawn as camera-facing quads.

#include "engine/render/ParticleSettings.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace rk
{

// Simulation of one effect. Time only moves when Update or Simulate is called, so a caller can tie
// the effect to frames, fixed steps or anything else.
class ParticleEmitter
{
public:
    // One live particle.
    struct Particle
    {
        // Position (world space, or emitter space when not in world space).
        glm::vec3 position;
        // Velocity in the same space.
        glm::vec3 velocity;
        // Seconds lived.
        float age;
        // Seconds it lives in total.
        float lifetime;
        // Start size.
        float size;
        // Start colour.
        glm::vec4 color;
    };

    // What a particle looks like at the moment it is drawn.
    struct Quad
    {
        // Centre in world space.
        glm::vec3 position;
        // Side length in world units.
        float size;
        // Colour including alpha.
        glm::vec4 color;
    };

    // A stopped effect with `settings`.
    explicit ParticleEmitter(const ParticleSettings& settings = {});

    // Starts emitting from time 0, or resumes a paused effect where it was.
    void Play();
    // Freezes the effect until Play; Simulate still advances it.
    void Pause();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Advances by `dt` seconds unless paused (the per-frame path).
    void Update(float dt);
    // Advances by `dt` seconds whatever the state, then leaves the effect paused; with `restart` it first
    // clears and starts again from time 0.
    void Simulate(float dt, bool restart = false);

    // Moves the emitter; new particles start from here and local-space particles follow it.
    void SetTransform(const glm::mat4& transform) { m_Transform = transform; }
    // The current settings.
    const ParticleSettings& GetSettings() const { return m_Settings; }
    // The settings for editing in place; changes apply to particles emitted afterwards.
    ParticleSettings& MutableSettings() { return m_Settings; }

    // True while emitting and not paused.
    bool IsPlaying() const { return m_State == State::Playing && m_Emitting; }
    // True when paused.
    bool IsPaused() const { return m_State == State::Paused; }
    // True while emitting or while particles are still alive.
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    // Seconds into the current emission cycle.
    float Time() const { return m_Time; }
    // The live particles.
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Appends the live particles as drawable quads in world space.
    void AppendQuads(std::vector<Quad>& out) const;

private:
    // Where the emitter is in its play, stop and pause cycle.
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    // Starts a fresh cycle from the start, reseeding the random source.
    void Restart();
    // Ages and emits over `dt` in bounded steps so long frames stay stable.
    void Step(float dt);
    // Emits the bursts and the rate's particles due within `dt`, ending or looping the cycle.
    void Emit(float dt);
    // Spawns one particle that has already lived `ageAlready` seconds; nothing at the particle limit.
    void EmitOne(float ageAlready);
    // Moves the particles under gravity and drops the expired ones.
    void Age(float dt);
    // A uniform value between the two ends of `range`.
    float Random(const glm::vec2& range);
    // A uniform direction within `coneAngle` degrees of +Y.
    glm::vec3 RandomDirection(float coneAngle);

    // How the effect looks and emits.
    ParticleSettings m_Settings;
    // Playing, paused or stopped.
    State m_State = State::Stopped;
    // Whether new particles are still being made.
    bool m_Emitting = false;
    // Seconds into the current cycle.
    float m_Time = 0.0f;
    // Rate particles emitted so far this cycle.
    int m_CycleEmitted = 0;
    // Local-to-world matrix of the emitter.
    glm::mat4 m_Transform{1.0f};
    // The live particles.
    std::vector<Particle> m_Particles;
    // Seeded from the settings so an effect plays the same every time.
    std::mt19937 m_Random;
};

// An emitter in files is its settings; live particles and the clock are run-time state and not saved.
template <>
struct FieldCodec<ParticleEmitter>
{
    // Reads the settings present in `json`; absent ones keep their values.
    static void Read(const nlohmann::json& json, ParticleEmitter& value, FieldReadContext& context)
    {
        FieldTable<ParticleSettings>::Read(json, value.MutableSettings(), context);
    }
    // Writes every setting.
    static void Write(const ParticleEmitter& value, nlohmann::json& out, FieldWriteContext& context)
    {
        FieldTable<ParticleSettings>::Write(value.GetSettings(), out, context);
    }
};

} // namespace rk
