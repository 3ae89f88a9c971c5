/*
 * Checks how the mixer library is loaded by name at run time, and what the audio device does when
 * that fails. The first tests call Load directly and look at the returned table and the error
 * text. The last one puts an absent name into the shared table and follows the failure through the
 * device, the log and a clip.
 */
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "tests/engine/platform/ScopedTableNames.h"

#include "LogCapture.h"
#include "OutputMeter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

using ::testing::HasSubstr;

constexpr const char* kAbsent = "librk-never-installed-mixer.so.0";

TEST(MixerLibraryTest, TheTableIsTheMixerTheTestsLink)
{
    EXPECT_EQ(MixerLibrary::BuiltNames().mixer, "libSDL2_mixer-2.0.so.0");
    // Filled beforehand so the test can tell that a successful Load empties the text.
    std::string error = "not cleared";
    const std::unique_ptr<MixerLibrary> mixer = MixerLibrary::Load(MixerLibrary::BuiltNames(), error);
    ASSERT_NE(mixer, nullptr) << error;
    EXPECT_EQ(error, "");
    // The library opened by name is the one already loaded, not a second copy with its own state.
    EXPECT_TRUE(mixer->Mix_QuerySpec == &::Mix_QuerySpec);
    EXPECT_TRUE(mixer->Mix_PlayChannel == &::Mix_PlayChannel);
}

// One library that cannot serve as the mixer, with a piece of the error text it must produce.
struct BrokenMixer
{
    const char* label;
    const char* soname;
    const char* said;
};

class MixerLibraryBrokenTest : public ::testing::TestWithParam<BrokenMixer>
{
};

// Covers two stages of failure: a file that cannot be opened, and one that opens but lacks the
// functions. The second expects several missing names in one message, so loading must not give up
// at the first.
TEST_P(MixerLibraryBrokenTest, FailsAsAWholeNamingWhatIsMissing)
{
    std::string error;
    EXPECT_EQ(MixerLibrary::Load({GetParam().soname}, error), nullptr);
    EXPECT_THAT(error, HasSubstr(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(Libraries, MixerLibraryBrokenTest,
                         ::testing::Values(BrokenMixer{"Absent", kAbsent,
                                                       "cannot open librk-never-installed"},
                                           BrokenMixer{"NotTheMixer", "libm.so.6",
                                                       "libm.so.6 lacks Mix_OpenAudioDevice, Mix_Init"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(MixerLibraryTest, WithoutTheLibraryTheDeviceTimesSilentSoundsAndSaysWhy)
{
    // The absent name and the log capture must both be in place before Acquire, which is where
    // loading fails and the line is written.
    test::ScopedTableNames missing(MixerLibrary::Shared(), {kAbsent});
    test::LogCapture log;
    auto device = AudioDevice::Acquire({.driver = "dummy", .mixUnheard = true});
    EXPECT_FALSE(device->IsOpen());
    EXPECT_TRUE(device->IsFallback());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines.front(), HasSubstr(std::string("cannot open ") + kAbsent));

    SampleBuffer tone;
    tone.sampleRate = 22050;
    tone.samples.assign(2205, 0.5f);
    const std::shared_ptr<AudioClip> clip = AudioClip::FromSamples(device, "tone", tone);
    // With no mixer there is nothing to convert the samples for, so the clip exists but has no
    // chunk.
    EXPECT_EQ(clip->Chunk(), nullptr);
    // The device gets a null chunk, so it can only time the sound by the 0.05 passed here.
    AudioPlayback playback = device->Start(clip->Chunk(), 0.05, false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(playback));
    EXPECT_TRUE(test::WaitUntil([&] { return !device->IsPlaying(playback); }));
}

} // namespace
} // namespace rk
