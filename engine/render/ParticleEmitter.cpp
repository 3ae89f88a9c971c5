#include "engine/render/ParticleEmitter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{
namespace
{

// Long steps are cut into pieces this short so that gravity and the emission spread stay smooth
// when a caller advances the effect by a large amount at once.
constexpr float kMaxStep = 1.0f / 30.0f;

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings)
    : m_Settings(settings), m_Random(settings.seed)
{
}

void ParticleEmitter::Play()
{
    if (m_Emitting && m_State != State::Stopped)
    {
        m_State = State::Playing;
        return;
    }
    Restart();
    m_State = State::Playing;
}

void ParticleEmitter::Pause()
{
    m_State = State::Paused;
}

void ParticleEmitter::Stop()
{
    m_Emitting = false;
    m_State = State::Stopped;
}

void ParticleEmitter::Clear()
{
    m_Particles.clear();
}

void ParticleEmitter::Update(float dt)
{
    if (m_State != State::Paused)
    {
        Step(dt);
    }
}

void ParticleEmitter::Simulate(float dt, bool restart)
{
    if (restart)
    {
        Clear();
        Restart();
    }
    else if (m_State == State::Stopped && !IsAlive())
    {
        Restart();
    }
    Step(dt);
    m_State = State::Paused;
}

// Reseeding on every restart makes each play of an effect look exactly the same.
void ParticleEmitter::Restart()
{
    m_Emitting = true;
    m_Time = 0.0f;
    m_CycleEmitted = 0;
    m_Random.seed(m_Settings.seed);
}

void ParticleEmitter::Step(float dt)
{
    if (!std::isfinite(dt))
    {
        return;
    }
    while (dt > 0.0f)
    {
        const float step = std::min(dt, kMaxStep);
        Age(step);
        if (m_Emitting)
        {
            Emit(step);
        }
        dt -= step;
    }
}

// Emits what falls into [m_Time, m_Time + dt), cycle by cycle. Each particle is born already aged by
// the part of the step after its emission moment, so emission stays even whatever the step length.
void ParticleEmitter::Emit(float dt)
{
    const float duration = std::max(m_Settings.duration, 1e-4f);
    while (dt > 0.0f && m_Emitting)
    {
        // The last piece of a step takes all that is left, so rounding can never leave a sliver of time
        // that makes no progress.
        const float start = m_Time;
        const bool reachesEnd = start + dt >= duration;
        const float end = reachesEnd ? duration : start + dt;
        const float span = reachesEnd ? duration - start : dt;
        for (const ParticleBurst& burst : m_Settings.bursts)
        {
            if (burst.time >= start && burst.time < end)
            {
                for (int i = 0; i < burst.count; ++i)
                {
                    EmitOne(end - burst.time);
                }
            }
        }
        // Counting from the cycle start instead of accumulating fractions keeps float error from
        // dropping particles over long cycles.
        const int due = static_cast<int>(std::floor(m_Settings.rate * end + 1e-4f));
        const int count = std::max(0, due - m_CycleEmitted);
        m_CycleEmitted += count;
        for (int i = 0; i < count; ++i)
        {
            EmitOne(span * static_cast<float>(count - 1 - i) / static_cast<float>(count));
        }
        dt = reachesEnd ? dt - span : 0.0f;
        m_Time = end;
        if (reachesEnd)
        {
            m_Time = m_Settings.looping ? 0.0f : duration;
            m_CycleEmitted = 0;
            m_Emitting = m_Settings.looping;
        }
    }
}

void ParticleEmitter::EmitOne(float ageAlready)
{
    if (static_cast<int>(m_Particles.size()) >= m_Settings.maxParticles)
    {
        return;
    }
    Particle particle{};
    particle.lifetime = Random(m_Settings.lifetime);
    if (ageAlready >= particle.lifetime)
    {
        return;
    }
    glm::vec3 direction = RandomDirection(m_Settings.coneAngle);
    particle.position = RandomDirection(180.0f) * m_Settings.radius * std::cbrt(Random({0.0f, 1.0f}));
    if (m_Settings.worldSpace)
    {
        particle.position = glm::vec3(m_Transform * glm::vec4(particle.position, 1.0f));
        direction = glm::normalize(glm::mat3(m_Transform) * direction);
    }
    particle.velocity = direction * Random(m_Settings.speed);
    particle.size = Random(m_Settings.size);
    particle.color = glm::mix(m_Settings.startColor, m_Settings.startColorB, Random({0.0f, 1.0f}));
    const glm::vec3& g = m_Settings.gravity;
    particle.position += particle.velocity * ageAlready + 0.5f * g * ageAlready * ageAlready;
    particle.velocity += g * ageAlready;
    particle.age = ageAlready;
    m_Particles.push_back(particle);
}

void ParticleEmitter::Age(float dt)
{
    for (Particle& particle : m_Particles)
    {
        particle.age += dt;
        particle.position += particle.velocity * dt + 0.5f * m_Settings.gravity * dt * dt;
        particle.velocity += m_Settings.gravity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

float ParticleEmitter::Random(const glm::vec2& range)
{
    if (range.x == range.y)
    {
        return range.x;
    }
    return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                                 std::max(range.x, range.y))(m_Random);
}

// Uniform over the spherical cap of the cone around +Y.
glm::vec3 ParticleEmitter::RandomDirection(float coneAngle)
{
    const float limit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    const float cosTheta = Random({limit, 1.0f});
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random({0.0f, glm::two_pi<float>()});
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

void ParticleEmitter::AppendQuads(std::vector<Quad>& out) const
{
    for (const Particle& particle : m_Particles)
    {
        const float life = particle.age / particle.lifetime;
        const glm::vec3 position = m_Settings.worldSpace
                                       ? particle.position
                                       : glm::vec3(m_Transform * glm::vec4(particle.position, 1.0f));
        out.push_back({position, particle.size * m_Settings.sizeOverLife.Evaluate(life),
                       particle.color * m_Settings.colorOverLife.Evaluate(life)});
    }
}

} // namespace rk
