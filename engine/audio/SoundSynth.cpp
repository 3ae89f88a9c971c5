/*
 * Builds mono sounds by adding tones and noise bursts into a silent buffer, then scaling the
 * result to a fixed peak. Each maker sets the full length first with Silence, because both Add
 * functions mix into existing samples and drop whatever falls past the end. Normalize comes last,
 * since overlapping parts can sum beyond 1. ByName finds a maker in a fixed table and runs it anew
 * on each call.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace rk
{

namespace
{
// An infinite decay turns the exponent in Envelope into zero, so the level holds after the attack
// until the release.
constexpr double kNoDecay = std::numeric_limits<double>::infinity();

enum class Wave
{
    Sine,
    Triangle,
    Square,
};

// One note: a wave swept from `from` to `to` Hz under an attack / exponential-decay envelope.
struct Note
{
    // Times are in seconds: start counts from the beginning of the buffer, attack is the length of
    // the linear rise, and decay is the time in which the level falls to 1/e, about 0.37.
    double start = 0.0;
    double duration = 0.1;
    double from = 440.0;
    double to = 440.0;
    Wave wave = Wave::Sine;
    double amplitude = 0.5;
    double attack = 0.002;
    double decay = kNoDecay;
};

// A burst of low-passed white noise; `smoothing` in [0, 1) darkens it.
struct Noise
{
    double start = 0.0;
    double duration = 0.05;
    double amplitude = 0.3;
    double attack = 0.001;
    double decay = 0.02;
    double smoothing = 0.0;
    // Equal seeds repeat the same noise exactly.
    std::uint32_t seed = 1;
};

// Multiplies a linear rise, an exponential fall and a linear release into a gain from 0 to 1. With
// duration 0.25, attack 0.002 and decay 0.07 the gain is 0.5 at 0.001 s and about 0.37 at 0.072 s.
// The duration must be above 0 because the release is a divisor; below 0.04 s the release shrinks
// from 10 ms to a quarter of the note.
double Envelope(double t, double duration, double attack, double decay)
{
    // The short release at the end keeps every note from ending on a click.
    double release = std::min(0.01, duration / 4.0);
    // A zero attack starts at full level and skips the division.
    double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double fall = t > attack ? std::exp(-(t - attack) / decay) : 1.0;
    return rise * fall * std::clamp((duration - t) / release, 0.0, 1.0);
}

double WaveValue(Wave wave, double phase)
{
    double cycle = phase / (2.0 * std::numbers::pi);
    double fraction = cycle - std::floor(cycle);
    switch (wave)
    {
    case Wave::Triangle:
        return 1.0 - 4.0 * std::abs(fraction - 0.5);
    case Wave::Square:
        return fraction < 0.5 ? 1.0 : -1.0;
    case Wave::Sine:
        break;
    }
    return std::sin(phase);
}

// Rounds to whole samples: 0.25 s at 44100 Hz becomes 11025 zeros.
SampleBuffer Silence(double seconds)
{
    SampleBuffer buffer;
    buffer.sampleRate = SoundSynth::kSampleRate;
    buffer.samples.assign(std::size_t(std::lround(seconds * buffer.sampleRate)), 0.0f);
    return buffer;
}

// Adds to what the buffer already holds, so notes may overlap. A note running past the end is cut
// there, as the buffer never grows. Both frequencies are expected to be above 0, because the sweep
// raises their ratio to a fractional power.
void Add(SampleBuffer& buffer, const Note& note)
{
    double rate = buffer.sampleRate;
    std::size_t first = std::size_t(std::lround(note.start * rate));
    std::size_t count = std::size_t(std::lround(note.duration * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i)
    {
        // Halfway through a sweep from 160 to 45 Hz the frequency is the square root of 160 * 45,
        // about 85 Hz, not the linear midpoint of 102.5.
        double t = double(i) / rate;
        // An exponential sweep sounds like an even pitch glide.
        double frequency = note.from * std::pow(note.to / note.from, t / note.duration);
        double value = WaveValue(note.wave, phase) * Envelope(t, note.duration, note.attack, note.decay);
        buffer.samples[first + i] += float(note.amplitude * value);
        // The phase is accumulated step by step, so a changing frequency bends the wave without a
        // jump; computing it from t and the current frequency would distort the sweep.
        phase += 2.0 * std::numbers::pi * frequency / rate;
    }
}

void Add(SampleBuffer& buffer, const Noise& noise)
{
    double rate = buffer.sampleRate;
    std::size_t first = std::size_t(std::lround(noise.start * rate));
    std::size_t count = std::size_t(std::lround(noise.duration * rate));
    std::uint32_t state = noise.seed;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i)
    {
        // A fixed linear congruential generator keeps every build producing the same sound.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat soonest in such a generator, and maps the remaining
        // 24 to [-1, 1): a shifted value of 2^23 gives 0.
        double white = double(state >> 8) / double(1u << 23) - 1.0;
        // A one-pole low-pass: smoothing 0.7 keeps 0.7 of the previous output and adds 0.3 of the
        // new value, while 0 passes the noise unchanged. The weights sum to 1, so the result stays
        // within [-1, 1].
        filtered = noise.smoothing * filtered + (1.0 - noise.smoothing) * white;
        double t = double(i) / rate;
        buffer.samples[first + i] +=
            float(noise.amplitude * filtered * Envelope(t, noise.duration, noise.attack, noise.decay));
    }
}

// Scales the loudest sample to `peak`, so every stock sound sits at the same level inside [-1, 1].
void Normalize(SampleBuffer& buffer, float peak)
{
    float loudest = 0.0f;
    for (float sample : buffer.samples)
        loudest = std::max(loudest, std::abs(sample));
    // An empty or silent buffer has no peak to scale from; returning here avoids a division by
    // zero.
    if (loudest <= 0.0f)
        return;
    // With a loudest sample of 1.5 and a peak of 0.9, each sample is multiplied by 0.6.
    for (float& sample : buffer.samples)
        sample *= peak / loudest;
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about 523
// Hz.
double NoteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Peaks passed to Normalize; the music's loudest sample sits at two thirds of an effect's.
constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.6f;
} // namespace

SampleBuffer SoundSynth::Kick()
{
    SampleBuffer buffer = Silence(0.25);
    Add(buffer, Note{.duration = 0.25, .from = 160.0, .to = 45.0, .amplitude = 1.0, .decay = 0.07});
    // The noise lasts only the first 30 ms, leaving the falling tone alone after that.
    Add(buffer, Noise{.duration = 0.03, .amplitude = 0.6, .decay = 0.008, .seed = 11});
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::Catch()
{
    SampleBuffer buffer = Silence(0.18);
    Add(buffer,
        Note{.duration = 0.18, .from = 230.0, .to = 120.0, .amplitude = 0.7, .attack = 0.004, .decay = 0.05});
    Add(buffer, Noise{.duration = 0.07, .amplitude = 0.6, .decay = 0.02, .smoothing = 0.7, .seed = 23});
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::Click()
{
    SampleBuffer buffer = Silence(0.05);
    Add(buffer, Note{.duration = 0.05,
                     .from = 1800.0,
                     .to = 1400.0,
                     .wave = Wave::Triangle,
                     .amplitude = 0.6,
                     .decay = 0.012});
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::Coin()
{
    SampleBuffer buffer = Silence(0.42);
    // Semitones 14 and 19 are B5 and E6, about 988 and 1319 Hz. With no decay this first tone
    // holds its level, then releases over its last 10 ms and reaches zero just as the second
    // begins.
    Add(buffer, Note{.duration = 0.08,
                     .from = NoteFrequency(14),
                     .to = NoteFrequency(14),
                     .wave = Wave::Square,
                     .amplitude = 0.35});
    Add(buffer, Note{.start = 0.08,
                     .duration = 0.34,
                     .from = NoteFrequency(19),
                     .to = NoteFrequency(19),
                     .wave = Wave::Square,
                     .amplitude = 0.35,
                     .decay = 0.12});
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::Win()
{
    SampleBuffer buffer = Silence(1.0);
    // C5, E5, G5, then a held C6.
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
    {
        double start = 0.12 * i;
        // The first three notes last 0.16 s but start 0.12 s apart, so each overlaps the next by
        // 0.04 s. The fourth starts at 0.36 s and takes the remaining 0.64 s.
        double duration = i < 3 ? 0.16 : 1.0 - start;
        double frequency = NoteFrequency(steps[i]);
        Add(buffer, Note{.start = start,
                         .duration = duration,
                         .from = frequency,
                         .to = frequency,
                         .wave = Wave::Triangle,
                         .amplitude = 0.5,
                         .attack = 0.005,
                         .decay = i < 3 ? 0.1 : 0.3});
    }
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::Fail()
{
    SampleBuffer buffer = Silence(1.0);
    // G4, E-flat4, then C4 sagging a little as it fades.
    Add(buffer, Note{.duration = 0.25,
                     .from = NoteFrequency(-2),
                     .to = NoteFrequency(-2),
                     .wave = Wave::Triangle,
                     .amplitude = 0.5,
                     .attack = 0.01,
                     .decay = 0.2});
    Add(buffer, Note{.start = 0.25,
                     .duration = 0.25,
                     .from = NoteFrequency(-6),
                     .to = NoteFrequency(-6),
                     .wave = Wave::Triangle,
                     .amplitude = 0.5,
                     .attack = 0.01,
                     .decay = 0.2});
    // Gliding from -9 to -10 semitones drops from about 262 to 247 Hz.
    Add(buffer, Note{.start = 0.5,
                     .duration = 0.5,
                     .from = NoteFrequency(-9),
                     .to = NoteFrequency(-10),
                     .wave = Wave::Triangle,
                     .amplitude = 0.5,
                     .attack = 0.01,
                     .decay = 0.25});
    Normalize(buffer, kEffectPeak);
    return buffer;
}

SampleBuffer SoundSynth::MusicLoop()
{
    constexpr double kBeat = 0.5; // 120 beats per minute
    constexpr int kBeats = 16;
    // 16 beats of 0.5 s make 8 s, or 352800 samples.
    SampleBuffer buffer = Silence(kBeat * kBeats);
    // C, G, A minor, F: each chord's root (semitones from A4) and its two upper notes, four beats each.
    const int chords[4][3] = {{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};
    for (int bar = 0; bar < 4; ++bar)
    {
        double barStart = bar * 4 * kBeat;
        for (int voice = 0; voice < 3; ++voice)
        {
            double frequency = NoteFrequency(chords[bar][voice]);
            // Each chord note fills its bar and fades out at the bar's end, so the last bar meets
            // a restarted first bar without a jump.
            Add(buffer, Note{.start = barStart,
                             .duration = 4 * kBeat,
                             .from = frequency,
                             .to = frequency,
                             .amplitude = 0.12,
                             .attack = 0.08,
                             .decay = 1.5});
        }
        for (int beat = 0; beat < 4; ++beat)
        {
            double start = barStart + beat * kBeat;
            // 24 semitones down is two octaves below the chord's root: -9 becomes -33, about 65
            // Hz.
            double bass = NoteFrequency(chords[bar][0] - 24);
            Add(buffer, Note{.start = start,
                             .duration = kBeat,
                             .from = bass,
                             .to = bass,
                             .wave = Wave::Triangle,
                             .amplitude = 0.35,
                             .attack = 0.005,
                             .decay = 0.2});
            Add(buffer, Note{.start = start,
                             .duration = 0.15,
                             .from = 120.0,
                             .to = 50.0,
                             .amplitude = 0.4,
                             .decay = 0.04});
            // Falls half a beat after the bass note. The seeds run from 1 to 16, giving each beat
            // its own noise while the loop stays repeatable.
            Add(buffer, Noise{.start = start + kBeat / 2,
                              .duration = 0.06,
                              .amplitude = 0.12,
                              .decay = 0.015,
                              .seed = std::uint32_t(bar * 4 + beat + 1)});
        }
    }
    Normalize(buffer, kMusicPeak);
    return buffer;
}

namespace
{
using Maker = SampleBuffer (*)();

// The table is built on first use, so it does not depend on the initialisation order of other
// globals. Its order is also the order of Names.
const std::vector<std::pair<std::string, Maker>>& Makers()
{
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {"kick", SoundSynth::Kick},       {"catch", SoundSynth::Catch}, {"click", SoundSynth::Click},
        {"coin", SoundSynth::Coin},       {"win", SoundSynth::Win},     {"fail", SoundSynth::Fail},
        {"music", SoundSynth::MusicLoop},
    };
    return makers;
}
} // namespace

const std::vector<std::string>& SoundSynth::Names()
{
    // Copied from Makers once, which keeps the list in step with what ByName accepts.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> all;
        for (const auto& entry : Makers())
            all.push_back(entry.first);
        return all;
    }();
    return names;
}

std::optional<SampleBuffer> SoundSynth::ByName(std::string_view name)
{
    // Names must match exactly, including case. A match synthesises the whole sound again, so a
    // caller that needs it often should keep the result.
    for (const auto& [known, make] : Makers())
        if (known == name)
            return make();
    return std::nullopt;
}

} // namespace rk
