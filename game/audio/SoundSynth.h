#pragma once
// Tones and noise bursts mixed into sample buffers: the pieces the game's sounds are built from.

#include "engine/audio/SampleBuffer.h"

#include <cstdint>
#include <limits>

// Builds sounds from notes and noise; the same calls always give the same samples.
class SoundSynth
{
public:
    // Rate of every synthesised sound.
    static constexpr int kSampleRate = 44100;
    // A decay time that never fades.
    static constexpr double kNoDecay = std::numeric_limits<double>::infinity();

    // Shape of a note's wave.
    enum class Wave
    {
        Sine,
        Triangle,
        Square,
    };

    // One note: a wave swept from `from` to `to` Hz under an attack / exponential-decay envelope.
    struct Note
    {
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
        std::uint32_t seed = 1;
    };

    // `seconds` of silence at kSampleRate, mono.
    static rk::SampleBuffer Silence(double seconds);
    // Mixes `note` into `buffer`; the part past the buffer's end is dropped.
    static void Add(rk::SampleBuffer& buffer, const Note& note);
    // Mixes `noise` into `buffer`; the part past the buffer's end is dropped.
    static void Add(rk::SampleBuffer& buffer, const Noise& noise);
    // Scales the loudest sample to `peak` (a silent buffer stays silent).
    static void Normalize(rk::SampleBuffer& buffer, float peak);
    // Frequency of the equal-tempered note `semitonesFromA4` above (or below) A4 = 440 Hz.
    static double NoteFrequency(int semitonesFromA4);
};
