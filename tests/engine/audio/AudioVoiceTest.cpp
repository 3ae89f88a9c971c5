/*
 * Drives AudioVoice against a running mixer and checks it from three sides. IsPlaying tells what
 * the voice believes, Mix_Playing(-1) counts the busy channels of the whole mixer, and the output
 * meter tells what reaches the driver. The tests use clips of a constant level, so a measured peak
 * is simply that level times the volumes applied. Short clips serve the tests that wait for a
 * natural end, and clips of a second or more those that must catch a sound still running.
 */
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include "MixingDevice.h"
#include "OutputMeter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

namespace rk
{
namespace
{

// A flat signal has its full level at every sample, so the peak does not depend on which part of
// the clip a mixer buffer happens to cover.
SampleBuffer Constant(double seconds, float level = 0.5f)
{
    SampleBuffer buffer;
    buffer.sampleRate = 48000;
    // The count is seconds times rate: 0.05 s at 48000 gives 2400 samples.
    buffer.samples.assign(std::size_t(seconds * buffer.sampleRate), level);
    return buffer;
}

class AudioVoiceTest : public ::testing::Test
{
protected:
    std::shared_ptr<AudioClip> Clip(double seconds)
    {
        return AudioClip::FromSamples(m_Device, "clip", Constant(seconds));
    }

    // The loudest output over a few mixer buffers from now.
    float PeakOfNextBuffers()
    {
        // Resetting first drops peaks left from earlier sound, so the result covers only buffers
        // mixed after this call. On a time-out the expectation fails, but the peak seen so far is
        // still returned.
        m_Meter.Reset();
        EXPECT_TRUE(m_Meter.WaitForBuffers(4));
        return m_Meter.Peak();
    }

    // Must stay declared before the meter. The meter's constructor asks the open mixer for its
    // format, and members are destroyed in reverse, so the meter unhooks while this reference
    // still holds the device.
    std::shared_ptr<AudioDevice> m_Device = test::AcquireMixingDevice();
    test::OutputMeter m_Meter;
};

TEST_F(AudioVoiceTest, OneShotPlaysThenStops)
{
    AudioVoice voice(m_Device);
    voice.PlayOneShot(Clip(0.05));
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !voice.IsPlaying(); }));
}

TEST_F(AudioVoiceTest, PlayWithoutLoopStopsAtTheEnd)
{
    AudioVoice voice(m_Device);
    voice.SetClip(Clip(0.05));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !voice.IsPlaying(); }));
}

TEST_F(AudioVoiceTest, LoopKeepsPlayingPastTheClipUntilStopped)
{
    AudioVoice voice(m_Device);
    voice.SetClip(Clip(0.02));
    voice.SetLoop(true);
    voice.Play();
    // Starts the buffer count again from zero, so the wait below covers eight buffers mixed after
    // Play.
    m_Meter.Reset();
    ASSERT_TRUE(m_Meter.WaitForBuffers(8)); // several times the clip's length
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    // Channel -1 asks about all channels, so this also catches a sound the voice has lost track
    // of.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioVoiceTest, PlayWithoutClipPlaysNothing)
{
    AudioVoice voice(m_Device);
    voice.Play();
    // A null clip must be accepted and start nothing, just like Play on a voice that has no clip
    // set.
    voice.PlayOneShot(nullptr);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, PlayRestartsInsteadOfStacking)
{
    AudioVoice voice(m_Device);
    voice.SetClip(Clip(1.0));
    voice.Play();
    voice.Play();
    // IsPlaying would be true for one sound or two; only the channel count shows that the second
    // Play replaced the first.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsTheOldOne)
{
    AudioVoice voice(m_Device);
    voice.SetClip(Clip(1.0));
    voice.Play();
    // This is a new clip object of the same length. The first has most of its second left, so the
    // voice falls silent because of the change and not because the clip ran out.
    voice.SetClip(Clip(1.0));
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, StopCoversOneShots)
{
    AudioVoice voice(m_Device);
    voice.PlayOneShot(Clip(1.0));
    // Two overlapping one-shots make sure Stop reaches all of them and not just the latest.
    voice.PlayOneShot(Clip(1.0));
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioVoiceTest, DestroyingAVoiceSilencesIt)
{
    // Held outside the inner block, so the clip outlives the voice and the silence afterwards must
    // come from the voice's destructor, not from the clip being freed.
    auto clip = Clip(1.0);
    {
        AudioVoice voice(m_Device);
        voice.SetClip(clip);
        voice.Play();
        voice.PlayOneShot(clip);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioVoiceTest, StoppingAfterAChannelWasReusedLeavesTheNewOwnerAlone)
{
    AudioVoice first(m_Device);
    AudioVoice second(m_Device);
    first.PlayOneShot(Clip(0.02));
    // The first voice has to finish by itself, so that its channel is free for the mixer to hand
    // out again.
    ASSERT_TRUE(test::WaitUntil([&] { return !first.IsPlaying(); }));
    second.SetClip(Clip(1.0));
    second.Play(); // most likely on the channel the first voice just left
    // A voice that simply halted the channel number it remembered would cut off the second voice
    // here.
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

// A way of making a voice inaudible while its sound keeps running.
struct SilencingCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(AudioVoice&, std::shared_ptr<AudioClip>)> start;
};

// Adds a parameter to the existing fixture, so these cases share its device, meter and helpers
// with the plain tests.
class AudioVoiceSilencing : public AudioVoiceTest, public ::testing::WithParamInterface<SilencingCase>
{
};

TEST_P(AudioVoiceSilencing, SoundRunsButOutputIsSilent)
{
    AudioVoice voice(m_Device);
    GetParam().start(voice, Clip(2.0));
    // Without this check, a voice that had not started at all would pass as silent.
    EXPECT_TRUE(voice.IsPlaying());
    // An exact comparison is right here, because zero volume yields samples of exactly zero.
    EXPECT_EQ(PeakOfNextBuffers(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioVoiceSilencing,
                         ::testing::Values(SilencingCase{"MutedBeforePlay",
                                                         [](AudioVoice& v, auto clip)
                                                         {
                                                             v.SetMute(true);
                                                             v.SetClip(clip);
                                                             v.Play();
                                                         }},
                                           SilencingCase{"MutedWhilePlaying",
                                                         [](AudioVoice& v, auto clip)
                                                         {
                                                             v.SetClip(clip);
                                                             v.Play();
                                                             v.PlayOneShot(clip);
                                                             // Muting comes after both kinds of sound have
                                                             // started, so it has to reach the channel of the
                                                             // clip and that of the one-shot.
                                                             v.SetMute(true);
                                                         }},
                                           SilencingCase{"MutedOneShot",
                                                         [](AudioVoice& v, auto clip)
                                                         {
                                                             v.SetMute(true);
                                                             v.PlayOneShot(clip);
                                                         }},
                                           SilencingCase{"VolumeZero",
                                                         [](AudioVoice& v, auto clip)
                                                         {
                                                             v.SetClip(clip);
                                                             v.Play();
                                                             // Set after Play, so the new volume must apply to
                                                             // the sound already running.
                                                             v.SetVolume(0.0f);
                                                         }},
                                           SilencingCase{"OneShotScaleZero", [](AudioVoice& v, auto clip)
                                                         { v.PlayOneShot(clip, 0.0f); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioVoiceTest, UnmuteRestoresTheOutput)
{
    AudioVoice voice(m_Device);
    voice.SetClip(Clip(2.0));
    // Muted before Play, so the sound starts silent and unmuting has to raise a channel that is
    // already running.
    voice.SetMute(true);
    voice.Play();
    voice.SetMute(false);
    EXPECT_NEAR(PeakOfNextBuffers(), 0.5f, 0.01f);
}

TEST_F(AudioVoiceTest, OneShotScaleMultipliesTheVoiceVolume)
{
    AudioVoice voice(m_Device);
    // If either factor were ignored the peak would be 0.25, well outside the tolerance of 0.01
    // around 0.125.
    voice.SetVolume(0.5f);
    voice.PlayOneShot(Clip(2.0), 0.5f);
    // 0.5 signal x 0.5 volume x 0.5 scale, within the mixer's 1/128 volume steps.
    EXPECT_NEAR(PeakOfNextBuffers(), 0.125f, 0.01f);
}

} // namespace
} // namespace rk
