/*
 * Registers two half-amplitude sine tones, each with its length and a function that makes the
 * samples.
 */
#include "TestSounds.h"

#include "engine/audio/AudioLibrary.h"

#include <cmath>
#include <numbers>

namespace rk::test
{

namespace
{
SampleBuffer Tone(double seconds, double frequency)
{
    SampleBuffer buffer;
    buffer.samples.resize(std::size_t(std::lround(seconds * buffer.sampleRate)));
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        buffer.samples[i] =
            0.5f * float(std::sin(2.0 * std::numbers::pi * frequency * double(i) / buffer.sampleRate));
    return buffer;
}
} // namespace

void RegisterTestSounds()
{
    // The length is given apart from the samples, so the same constant feeds both and they cannot
    // disagree.
    AudioLibrary::RegisterSound(kBeep, kBeepSeconds, [] { return Tone(kBeepSeconds, 880.0); });
    AudioLibrary::RegisterSound(kHum, kHumSeconds, [] { return Tone(kHumSeconds, 220.0); });
}

} // namespace rk::test
