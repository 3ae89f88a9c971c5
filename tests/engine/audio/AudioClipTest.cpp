/*
 * Checks that audio clips built from samples or loaded from WAV and OGG files have audio and the
 * right length, and that bad input is reported by exceptions. A sine generator supplies the input,
 * either handed over directly or first written to a temporary file. The fixture holds a mixing
 * device for the clips and deletes the files it named once the test is over.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include "MixingDevice.h"
#include "SoundFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace rk
{
namespace
{

SampleBuffer Sine(int sampleRate, double seconds)
{
    SampleBuffer buffer;
    buffer.sampleRate = sampleRate;
    // Rounds to whole samples, so the real length can differ slightly from the one asked for:
    // 0.001 s at 44100 Hz is 44.1, which becomes 44 samples.
    buffer.samples.resize(std::size_t(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        buffer.samples[i] = 0.5f * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / sampleRate));
    return buffer;
}

class AudioClipTest : public ::testing::Test
{
protected:
    std::filesystem::path TempFile(const std::string& name)
    {
        // The process id keeps test processes running side by side from overwriting each other's
        // files; within one process the name given must tell them apart.
        auto path =
            std::filesystem::temp_directory_path() / ("rk_audio_clip_" + std::to_string(::getpid()) + name);
        // Noted before the file exists, so it is cleaned up even if the test fails halfway.
        // Removing a file that was never written is not an error.
        m_Files.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const auto& file : m_Files)
            std::filesystem::remove(file);
    }

    std::shared_ptr<AudioDevice> m_Device = test::AcquireMixingDevice();

private:
    std::vector<std::filesystem::path> m_Files;
};

struct LengthCase
{
    int sampleRate;
    double seconds;
};

class ClipFromSamplesLength : public AudioClipTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(ClipFromSamplesLength, MatchesTheSamplesAfterResampling)
{
    auto [rate, seconds] = GetParam();
    auto clip = AudioClip::FromSamples(m_Device, "tone", Sine(rate, seconds));
    ASSERT_NE(clip->Chunk(), nullptr);
    // Resampling may round to the nearest output frame, never more.
    EXPECT_NEAR(clip->Length(), seconds, 2.0 / m_Device->Frequency() + 1.0 / rate);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipFromSamplesLength,
                         ::testing::Values(LengthCase{8000, 0.5}, LengthCase{22050, 0.25},
                                           LengthCase{44100, 1.0}, LengthCase{48000, 0.1},
                                           LengthCase{96000, 0.3}, LengthCase{44100, 0.001}));

TEST_F(AudioClipTest, EmptySamplesMakeAnEmptyClip)
{
    auto clip = AudioClip::FromSamples(m_Device, "nothing", SampleBuffer{});
    // Having no samples is not an error: the clip exists, with no chunk and a length of zero.
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(clip->Length(), 0.0);
}

TEST_F(AudioClipTest, RejectsANonPositiveSampleRate)
{
    SampleBuffer buffer = Sine(44100, 0.1);
    // The samples themselves stay valid, so the zero rate alone must cause the exception.
    buffer.sampleRate = 0;
    EXPECT_THROW(AudioClip::FromSamples(m_Device, "bad", buffer), std::invalid_argument);
}

TEST_F(AudioClipTest, LoadsWavWithItsLength)
{
    auto path = TempFile("tone.wav");
    test::SoundFileWriter::WriteWav(path, Sine(44100, 0.25));
    auto clip = AudioClip::Load(m_Device, path.string());
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_EQ(clip->Name(), path.string());
    EXPECT_NEAR(clip->Length(), 0.25, 0.002);
}

TEST_F(AudioClipTest, LoadsOggWithItsLength)
{
    auto path = TempFile("tone.ogg");
    test::SoundFileWriter::WriteOgg(path, Sine(44100, 0.5));
    auto clip = AudioClip::Load(m_Device, path.string());
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.005);
}

TEST_F(AudioClipTest, MissingFileThrowsNamingIt)
{
    try
    {
        AudioClip::Load(m_Device, "assets/audio/does-not-exist.ogg");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("does-not-exist.ogg"), std::string::npos) << error.what();
    }
}

TEST_F(AudioClipTest, UndecodableFileThrows)
{
    auto path = TempFile("garbage.wav");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the clip is loaded.
    std::ofstream(path) << "this is not a sound";
    EXPECT_THROW(AudioClip::Load(m_Device, path.string()), std::runtime_error);
}

} // namespace
} // namespace rk
