/*
 * Builds sounds by additive mixing: Silence sizes the buffer, each Add sums a shaped wave or noise
 * burst onto what is already there, and Normalize sets the final level. Sums may pass 1.0 on the
 * way, so Normalize belongs after the last Add. No state outlives a call; phase, generator and
 * filter start afresh for each note or burst.
 */
#include "game/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Product of attack ramp, exponential fall and closing ramp. The fall starts only once the attack
// is over, and an infinite decay makes its exponent zero, so the level holds. A 0.02 s note
// releases over 0.005 s, not 0.01.
double Envelope(double t, double duration, double attack, double decay)
{
    // The short release at the end keeps every note from ending on a click.
    double release = std::min(0.01, duration / 4.0);
    double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double fall = t > attack ? std::exp(-(t - attack) / decay) : 1.0;
    return rise * fall * std::clamp((duration - t) / release, 0.0, 1.0);
}

double WaveValue(SoundSynth::Wave wave, double phase)
{
    double cycle = phase / (2.0 * std::numbers::pi);
    double fraction = cycle - std::floor(cycle);
    switch (wave)
    {
    case SoundSynth::Wave::Triangle:
        // Runs from -1 at fraction 0 up to 1 at 0.5 and back.
        return 1.0 - 4.0 * std::abs(fraction - 0.5);
    case SoundSynth::Wave::Square:
        return fraction < 0.5 ? 1.0 : -1.0;
    case SoundSynth::Wave::Sine:
        break;
    }
    return std::sin(phase);
}

std::size_t SampleCount(double seconds, double rate)
{
    return std::size_t(std::lround(seconds * rate));
}
} // namespace

rk::SampleBuffer SoundSynth::Silence(double seconds)
{
    rk::SampleBuffer buffer;
    buffer.sampleRate = kSampleRate;
    buffer.samples.assign(SampleCount(seconds, buffer.sampleRate), 0.0f);
    return buffer;
}

void SoundSynth::Add(rk::SampleBuffer& buffer, const Note& note)
{
    double rate = buffer.sampleRate;
    std::size_t first = SampleCount(note.start, rate);
    std::size_t count = SampleCount(note.duration, rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i)
    {
        double t = double(i) / rate;
        // An exponential sweep sounds like an even pitch glide.
        double frequency = note.from * std::pow(note.to / note.from, t / note.duration);
        double value = WaveValue(note.wave, phase) * Envelope(t, note.duration, note.attack, note.decay);
        buffer.samples[first + i] += float(note.amplitude * value);
        // Phase is accumulated because the frequency changes with each sample; this keeps the wave
        // continuous through a sweep. From 160 to 45 Hz, the halfway frequency is about 85 Hz.
        phase += 2.0 * std::numbers::pi * frequency / rate;
    }
}

void SoundSynth::Add(rk::SampleBuffer& buffer, const Noise& noise)
{
    double rate = buffer.sampleRate;
    std::size_t first = SampleCount(noise.start, rate);
    std::size_t count = SampleCount(noise.duration, rate);
    std::uint32_t state = noise.seed;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i)
    {
        // A fixed linear congruential generator keeps every build producing the same sound.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits map to [-1, 1).
        double white = double(state >> 8) / double(1u << 23) - 1.0;
        filtered = noise.smoothing * filtered + (1.0 - noise.smoothing) * white;
        double t = double(i) / rate;
        buffer.samples[first + i] +=
            float(noise.amplitude * filtered * Envelope(t, noise.duration, noise.attack, noise.decay));
    }
}

void SoundSynth::Normalize(rk::SampleBuffer& buffer, float peak)
{
    float loudest = 0.0f;
    for (float sample : buffer.samples)
        loudest = std::max(loudest, std::abs(sample));
    // Silence would otherwise divide by zero below.
    if (loudest <= 0.0f)
        return;
    for (float& sample : buffer.samples)
        sample *= peak / loudest;
}

double SoundSynth::NoteFrequency(int semitonesFromA4)
{
    // Dividing by 12.0 keeps fractions of an octave: 3 gives about 523.25 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
