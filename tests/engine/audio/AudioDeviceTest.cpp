#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include "LogCapture.h"
#include "OutputMeter.h"

#include <SDL.h>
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

TEST_F(BrokenDriverEnvironment, FallsBackToDummyDriverWithOneLogLine)
{
    test::LogCapture log;
    auto device = AudioDevice::Acquire();

    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(device->IsFallback());
    EXPECT_EQ(device->DriverName(), "dummy");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no-such-driver"), std::string::npos) << log.Lines()[0];
}

TEST_F(BrokenDriverEnvironment, FallbackDoesNotOverrideTheNextOpensDriver)
{
    AudioDevice::Acquire().reset();
    // SDL's "disk" driver writes the output to a file: a working driver that is not the fallback.
    std::string output = (std::filesystem::temp_directory_path() / "rk_audio_disk.raw").string();
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    auto device = AudioDevice::Acquire();

    EXPECT_FALSE(device->IsFallback());
    EXPECT_EQ(device->DriverName(), "disk");
    device.reset();
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(output);
}

TEST_F(BrokenDriverEnvironment, WithoutAnyDriverSoundsAreTimedButSilent)
{
    test::LogCapture log;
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
    SDL_Delay(50);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioDevice, HoldersShareOneDevice)
{
    auto first = AudioDevice::Acquire();
    AudioDevice::Options other;
    other.frequency = 8000;
    auto second = AudioDevice::Acquire(other);
    EXPECT_EQ(first.get(), second.get());
}

TEST(AudioDevice, ChannelsGrowBeyondTheInitialPool)
{
    auto device = AudioDevice::Acquire();
    auto clip = AudioClip::FromSamples(device, "long", Tone(2.0));
    constexpr int kSounds = 80;
    std::vector<AudioPlayback> playbacks;
    for (int i = 0; i < kSounds; ++i)
        playbacks.push_back(device->Start(clip->Chunk(), clip->Length(), false, 0.1f));
    int playing = 0;
    for (const AudioPlayback& playback : playbacks)
        playing += device->IsPlaying(playback) ? 1 : 0;
    EXPECT_EQ(playing, kSounds);
    for (const AudioPlayback& playback : playbacks)
        device->Halt(playback);
}

} // namespace
} // namespace rk
