/*
 * Checks which audio driver a device ends up on, when it runs a real mixer and how it times sounds
 * without one. A fixture points SDL_AUDIODRIVER at a name no driver has and restores the variable
 * afterwards. Without a mixer a sound still counts as playing until its length has passed, which
 * several tests wait for. Others check that holders share one device and that many sounds can play
 * at once.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include "LogCapture.h"
#include "MixingDevice.h"
#include "OutputMeter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rk
{
namespace
{

SampleBuffer Tone(double seconds)
{
    SampleBuffer buffer;
    buffer.sampleRate = 22050;
    // The cast drops fractions: 0.05 s at 22050 Hz is 1102.5, which gives 1102 samples.
    buffer.samples.assign(std::size_t(seconds * buffer.sampleRate), 0.5f);
    return buffer;
}

// Points SDL_AUDIODRIVER somewhere that does not exist for the life of the fixture.
class BrokenDriverEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable. The flag below tells an unset variable from an empty one, as both
        // leave an empty string here.
        m_Previous = previous ? previous : "";
        m_HadPrevious = previous != nullptr;
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    void TearDown() override
    {
        if (m_HadPrevious)
            setenv("SDL_AUDIODRIVER", m_Previous.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string m_Previous;
    bool m_HadPrevious = false;
};

struct FallbackCase
{
    const char* name;
    bool mixUnheard;
};

class FallbackToDummy : public BrokenDriverEnvironment, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(FallbackToDummy, UsesTheDummyDriverWithOneLogLine)
{
    test::LogCapture log;
    AudioDevice::Options options;
    options.mixUnheard = GetParam().mixUnheard;
    auto device = AudioDevice::Acquire(options);

    EXPECT_EQ(device->IsOpen(), GetParam().mixUnheard) << "a mixer only when asked for on an unheard driver";
    // Reported for both parameters: mixUnheard decides whether a mixer runs on the dummy driver,
    // not whether this counts as a fallback.
    EXPECT_TRUE(device->IsFallback());
    EXPECT_EQ(device->DriverName(), "dummy");
    // Asserted, because the next check reads the first line. That line must name the driver that
    // failed.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no-such-driver"), std::string::npos) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Mixing, FallbackToDummy,
                         ::testing::Values(FallbackCase{"Timed", false}, FallbackCase{"Mixed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenDriverEnvironment, FallbackDoesNotOverrideTheNextOpensDriver)
{
    // This open falls back to the dummy driver and is released at once, so the later Acquire opens
    // a device anew instead of sharing this one. A fallback choice that outlived its device would
    // show below as "dummy".
    AudioDevice::Acquire().reset();
    // SDL's "disk" driver writes the output to a file: a working driver that is not the fallback.
    std::string output = (std::filesystem::temp_directory_path() / "rk_audio_disk.raw").string();
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The fixture's TearDown restores this variable, but SDL_DISKAUDIOFILE has to be unset by the
    // test itself.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    auto device = AudioDevice::Acquire();

    EXPECT_FALSE(device->IsFallback());
    EXPECT_EQ(device->DriverName(), "disk");
    // Released first, so the output file is deleted only after this test has let go of the device
    // that writes it.
    device.reset();
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(output);
}

TEST_F(BrokenDriverEnvironment, WithoutAnyDriverSoundsAreTimedButSilent)
{
    test::LogCapture log;
    // The fallback driver does not exist either, so no mixer can open; even then a single line is
    // logged.
    auto device = AudioDevice::Acquire({.driver = "no-such-driver", .fallbackDriver = "no-such-fallback"});
    ASSERT_FALSE(device->IsOpen());
    EXPECT_EQ(log.Lines().size(), 1u);

    AudioVoice voice(device);
    voice.PlayOneShot(AudioClip::FromSamples(device, "short", Tone(0.05)));
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !voice.IsPlaying(); }));

    voice.SetClip(AudioClip::FromSamples(device, "loop", Tone(0.01)));
    voice.SetLoop(true);
    voice.Play();
    // The loop lasts 0.01 s, so about five lengths pass in these 50 ms. A voice that ignored the
    // loop flag would have stopped by now.
    SDL_Delay(50);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioDevice, TheDummyDriverRunsNoMixerAndStillTimesSounds)
{
    auto device = AudioDevice::Acquire({.driver = "dummy"});
    ASSERT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->IsFallback());
    EXPECT_EQ(device->DriverName(), "dummy");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how often the mixer has been opened, so 0 means that it is not open at
    // all.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "no mixer, so no thread to wait for";

    // No chunk is passed: without a mixer, the length of 0.05 s is what decides when the playback
    // ends.
    AudioPlayback playback = device->Start(nullptr, 0.05, false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(playback));
    EXPECT_TRUE(test::WaitUntil([&] { return !device->IsPlaying(playback); }));
}

TEST(AudioDevice, TheDummyDriverMixesWhenATestListens)
{
    auto device = AudioDevice::Acquire({.driver = "dummy", .mixUnheard = true});
    ASSERT_TRUE(device->IsOpen());
    EXPECT_EQ(device->DriverName(), "dummy");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
}

TEST(AudioDevice, HoldersShareOneDevice)
{
    auto first = AudioDevice::Acquire();
    AudioDevice::Options other;
    other.frequency = 8000;
    auto second = AudioDevice::Acquire(other);
    // The second request asks for another frequency and still gets the first device, so options do
    // not open a new one while one is held.
    EXPECT_EQ(first.get(), second.get());
}

TEST(AudioDevice, ChannelsGrowBeyondTheInitialPool)
{
    auto device = test::AcquireMixingDevice();
    // Two seconds is long enough for the first sound to be still playing when the last one has
    // started and they are counted.
    auto clip = AudioClip::FromSamples(device, "long", Tone(2.0));
    constexpr int kSounds = 80;
    std::vector<AudioPlayback> playbacks;
    for (int i = 0; i < kSounds; ++i)
        playbacks.push_back(device->Start(clip->Chunk(), clip->Length(), false, 0.1f));
    int playing = 0;
    for (const AudioPlayback& playback : playbacks)
        playing += device->IsPlaying(playback) ? 1 : 0;
    // A sound that got no channel, or lost its channel to a later one, would lower this count.
    EXPECT_EQ(playing, kSounds);
    // Halted while the clip is still alive, since the playbacks were started from its chunk.
    for (const AudioPlayback& playback : playbacks)
        device->Halt(playback);
}

} // namespace
} // namespace rk
