// Sound files are found in the assets folder the rest of the game uses, and never outside it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "tests/engine/audio/MixingDevice.h"
#include "tests/engine/audio/SoundFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class AudioLibraryPathTest : public ::testing::Test
{
protected:
    AudioLibraryPathTest()
    {
        std::string pattern = (fs::temp_directory_path() / "rk-audio-XXXXXX").string();
        // mkdtemp overwrites the X characters in place with a unique suffix, so it needs the
        // writable buffer of a named string.
        m_Folder = mkdtemp(pattern.data());
        fs::create_directories(m_Folder / "assets" / "sounds");
        rk::SampleBuffer tone;
        // 4410 samples last 0.1 s at 44100 Hz, the length the loading test expects.
        for (int i = 0; i < 4410; ++i)
            tone.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.06f));
        rk::test::SoundFileWriter::WriteWav(m_Folder / "assets" / "sounds" / "tone.wav", tone);
        // A valid sound just outside the root, so its refusal cannot be put down to a missing or
        // unreadable file.
        rk::test::SoundFileWriter::WriteWav(m_Folder / "outside.wav", tone);
        rk::AssetPaths::SetRoot(m_Folder / "assets");
    }
    ~AudioLibraryPathTest() override
    {
        // The root is shared by the whole process, so it is moved off the temporary folder before
        // that folder is deleted.
        rk::AssetPaths::SetRoot({});
        fs::remove_all(m_Folder);
    }

    fs::path m_Folder;
    std::shared_ptr<rk::AudioDevice> m_Device = rk::test::AcquireMixingDevice();
    // Declared after the device, so it is destroyed first. Both exist before the constructor body
    // sets the root.
    rk::World world{1};
};

TEST_F(AudioLibraryPathTest, AFileIsLoadedFromTheAssetsFolderInUse)
{
    const auto clip = rk::AudioLibrary::Get("sounds/tone.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.1, 0.01);
}

TEST_F(AudioLibraryPathTest, PathsLeavingTheAssetsFolderAreRefused)
{
    // Three ways out: straight to the parent, through a real subfolder and back up twice, and by
    // an absolute path. All three name the same existing file.
    const std::vector<std::string> references{"../outside.wav", "sounds/../../outside.wav",
                                              (m_Folder / "outside.wav").string()};
    for (const std::string& reference : references)
    {
        try
        {
            rk::AudioLibrary::Get(reference);
            // Unlike FAIL, this does not leave the test, so the remaining references are still
            // tried.
            ADD_FAILURE() << reference << " was loaded";
        }
        catch (const std::runtime_error& error)
        {
            // The text is checked because other load failures also throw runtime_error.
            EXPECT_NE(std::string(error.what()).find("not a path inside the assets folder"),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
