#include "game/audio/GameSounds.h"

#include "engine/audio/AudioLibrary.h"
#include "game/audio/SoundSynth.h"

#include <cstdint>

namespace
{
using Synth = SoundSynth;

constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.6f;

constexpr double kKickSeconds = 0.25;
constexpr double kCatchSeconds = 0.18;
constexpr double kClickSeconds = 0.05;
constexpr double kCoinSeconds = 0.42;
constexpr double kResultSeconds = 1.0;
constexpr double kBeat = 0.5; // 120 beats per minute
constexpr int kMusicBeats = 16;
constexpr double kMusicSeconds = kBeat * kMusicBeats;

// A ball being kicked: a falling thump with a slap on top.
rk::SampleBuffer Kick()
{
    rk::SampleBuffer buffer = Synth::Silence(kKickSeconds);
    Synth::Add(
        buffer,
        Synth::Note{.duration = kKickSeconds, .from = 160.0, .to = 45.0, .amplitude = 1.0, .decay = 0.07});
    Synth::Add(buffer, Synth::Noise{.duration = 0.03, .amplitude = 0.6, .decay = 0.008, .seed = 11});
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// A ball landing in hands: a soft, short thud.
rk::SampleBuffer Catch()
{
    rk::SampleBuffer buffer = Synth::Silence(kCatchSeconds);
    Synth::Add(buffer, Synth::Note{.duration = kCatchSeconds,
                                   .from = 230.0,
                                   .to = 120.0,
                                   .amplitude = 0.7,
                                   .attack = 0.004,
                                   .decay = 0.05});
    Synth::Add(buffer,
               Synth::Noise{.duration = 0.07, .amplitude = 0.6, .decay = 0.02, .smoothing = 0.7, .seed = 23});
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// A button press: a tiny bright blip.
rk::SampleBuffer Click()
{
    rk::SampleBuffer buffer = Synth::Silence(kClickSeconds);
    Synth::Add(buffer, Synth::Note{.duration = kClickSeconds,
                                   .from = 1800.0,
                                   .to = 1400.0,
                                   .wave = Synth::Wave::Triangle,
                                   .amplitude = 0.6,
                                   .decay = 0.012});
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// A held square-wave tone, as a coin's bell.
Synth::Note Bell(double start, double duration, int semitonesFromA4, double decay)
{
    double frequency = Synth::NoteFrequency(semitonesFromA4);
    return Synth::Note{.start = start,
                       .duration = duration,
                       .from = frequency,
                       .to = frequency,
                       .wave = Synth::Wave::Square,
                       .amplitude = 0.35,
                       .decay = decay};
}

// A coin picked up: two rising bell tones.
rk::SampleBuffer Coin()
{
    rk::SampleBuffer buffer = Synth::Silence(kCoinSeconds);
    Synth::Add(buffer, Bell(0.0, 0.08, 14, Synth::kNoDecay));
    Synth::Add(buffer, Bell(0.08, kCoinSeconds - 0.08, 19, 0.12));
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// A triangle-wave note of the result jingles, gliding from one pitch to another.
Synth::Note Jingle(double start, double duration, int fromSemitone, int toSemitone, double attack,
                   double decay)
{
    return Synth::Note{.start = start,
                       .duration = duration,
                       .from = Synth::NoteFrequency(fromSemitone),
                       .to = Synth::NoteFrequency(toSemitone),
                       .wave = Synth::Wave::Triangle,
                       .amplitude = 0.5,
                       .attack = attack,
                       .decay = decay};
}

// A level won: a rising major arpeggio.
rk::SampleBuffer Win()
{
    rk::SampleBuffer buffer = Synth::Silence(kResultSeconds);
    // C5, E5, G5, then a held C6.
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
    {
        double start = 0.12 * i;
        bool held = i == 3;
        Synth::Add(buffer, Jingle(start, held ? kResultSeconds - start : 0.16, steps[i], steps[i], 0.005,
                                  held ? 0.3 : 0.1));
    }
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// A level lost: a falling minor line.
rk::SampleBuffer Fail()
{
    rk::SampleBuffer buffer = Synth::Silence(kResultSeconds);
    // G4, E-flat4, then C4 sagging a little as it fades.
    Synth::Add(buffer, Jingle(0.0, 0.25, -2, -2, 0.01, 0.2));
    Synth::Add(buffer, Jingle(0.25, 0.25, -6, -6, 0.01, 0.2));
    Synth::Add(buffer, Jingle(0.5, kResultSeconds - 0.5, -9, -10, 0.01, 0.25));
    Synth::Normalize(buffer, kEffectPeak);
    return buffer;
}

// One beat of the music's rhythm section: bass note, kick drum and an off-beat hat.
void AddBeat(rk::SampleBuffer& buffer, double start, int rootSemitone, std::uint32_t seed)
{
    double bass = Synth::NoteFrequency(rootSemitone - 24);
    Synth::Add(buffer, Synth::Note{.start = start,
                                   .duration = kBeat,
                                   .from = bass,
                                   .to = bass,
                                   .wave = Synth::Wave::Triangle,
                                   .amplitude = 0.35,
                                   .attack = 0.005,
                                   .decay = 0.2});
    Synth::Add(
        buffer,
        Synth::Note{
            .start = start, .duration = 0.15, .from = 120.0, .to = 50.0, .amplitude = 0.4, .decay = 0.04});
    Synth::Add(
        buffer,
        Synth::Noise{
            .start = start + kBeat / 2, .duration = 0.06, .amplitude = 0.12, .decay = 0.015, .seed = seed});
}

// Background music: four bars that repeat without a seam.
rk::SampleBuffer Music()
{
    rk::SampleBuffer buffer = Synth::Silence(kMusicSeconds);
    // C, G, A minor, F: each chord's root (semitones from A4) and its two upper notes, four beats each.
    const int chords[4][3] = {{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};
    for (int bar = 0; bar < 4; ++bar)
    {
        double barStart = bar * 4 * kBeat;
        for (int voice = 0; voice < 3; ++voice)
        {
            double frequency = Synth::NoteFrequency(chords[bar][voice]);
            Synth::Add(buffer, Synth::Note{.start = barStart,
                                           .duration = 4 * kBeat,
                                           .from = frequency,
                                           .to = frequency,
                                           .amplitude = 0.12,
                                           .attack = 0.08,
                                           .decay = 1.5});
        }
        for (int beat = 0; beat < 4; ++beat)
            AddBeat(buffer, barStart + beat * kBeat, chords[bar][0], std::uint32_t(bar * 4 + beat + 1));
    }
    Synth::Normalize(buffer, kMusicPeak);
    return buffer;
}
} // namespace

const std::vector<GameSounds::Sound>& GameSounds::All()
{
    static const std::vector<Sound> sounds = {
        {"kick", kKickSeconds, Kick},    {"catch", kCatchSeconds, Catch}, {"click", kClickSeconds, Click},
        {"coin", kCoinSeconds, Coin},    {"win", kResultSeconds, Win},    {"fail", kResultSeconds, Fail},
        {"music", kMusicSeconds, Music},
    };
    return sounds;
}

void GameSounds::Register()
{
    // Registering again would drop samples already made, and every scene setup calls this.
    static const bool registered = []
    {
        for (const Sound& sound : All())
            rk::AudioLibrary::RegisterSound(sound.name, sound.seconds, sound.make);
        return true;
    }();
    (void)registered;
}
