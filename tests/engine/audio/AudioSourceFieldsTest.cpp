/*
 * Checks how audio sources take their settings from scene JSON and give them back. A helper opens
 * a load batch, creates a source, reads the fields through the type registry and closes the batch.
 * The tests then look at the woken source, at the mixed output or at a written copy. Audio types
 * and test sounds are registered before each test, because the component and its clips are looked
 * up by name.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

#include "MixingDevice.h"
#include "OutputMeter.h"
#include "TestSounds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace rk
{
namespace
{

// Builds sources the way the scene loader does: create, read the fields, then wake together.
class AudioSourceFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAudioTypes();
        test::RegisterTestSounds();
    }

    AudioSource* Load(const nlohmann::json& fields)
    {
        // Waking waits until the batch ends, so the clip, loop and mute settings are in place
        // before the source first acts. Without the batch it could wake with its defaults.
        m_World.BeginLoadBatch();
        auto* source = m_World.CreateGameObject("speaker")->AddComponent<AudioSource>();
        FieldReadContext context("Test.scene.json", &AssetCache::Of(m_World));
        TypeRegistry::Instance().FindComponent("AudioSource")->read(fields, *source, context);
        m_World.EndLoadBatch();
        return source;
    }

    std::shared_ptr<AudioDevice> m_Device = test::AcquireMixingDevice();
    World m_World;
};

TEST_F(AudioSourceFieldsTest, FieldsReachTheVoiceWhenTheSourceWakes)
{
    AudioSource* source = Load(
        {{"clip", test::kBeep}, {"playOnAwake", false}, {"loop", true}, {"volume", 0.5}, {"mute", true}});

    ASSERT_NE(source->clip(), nullptr);
    // Compares pointers, so the source must share the library's clip rather than hold an equal
    // copy.
    EXPECT_EQ(source->clip(), AudioLibrary::Get(test::kBeep));
    EXPECT_EQ(source->clipReference(), test::kBeep);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceFieldsTest, APlayOnAwakeSourceFromAFileStartsItsClip)
{
    // The fields leave out playOnAwake, so this also relies on it being on by default.
    EXPECT_TRUE(Load({{"clip", test::kHum}, {"loop", true}})->isPlaying());
}

TEST_F(AudioSourceFieldsTest, AMuteReadFromAFileSilencesTheVoice)
{
    test::OutputMeter meter;
    AudioSource* source = Load({{"clip", test::kHum}, {"loop", true}, {"mute", true}});
    ASSERT_TRUE(source->isPlaying());

    // Measuring starts again after the source is loaded, and once more after unmuting, so each
    // peak belongs to one state only.
    meter.Reset();
    ASSERT_TRUE(meter.WaitForBuffers(4));
    EXPECT_LT(meter.Peak(), 1e-4f) << "the voice must be muted, not only the member";

    source->SetMute(false);
    meter.Reset();
    ASSERT_TRUE(meter.WaitForBuffers(4));
    // Shows that the hum can be heard, so the silence measured before came from the mute and not
    // from a clip without sound.
    EXPECT_GT(meter.Peak(), 0.01f);
}

TEST_F(AudioSourceFieldsTest, AVolumeAboveOneIsClampedOnWake)
{
    // A file can hold a volume beyond the limit; 3.0 must come out as 1.0, without an error.
    EXPECT_FLOAT_EQ(Load({{"volume", 3.0}})->volume(), 1.0f);
}

TEST_F(AudioSourceFieldsTest, WritingGivesBackWhatWasRead)
{
    // A volume of 0.25 is exact in binary, so it compares equal even after passing through a
    // float. A value such as 0.1 could come back slightly changed.
    const nlohmann::json fields{
        {"clip", test::kBeep}, {"playOnAwake", false}, {"loop", true}, {"volume", 0.25}, {"mute", false}};
    AudioSource* source = Load(fields);
    FieldWriteContext context;

    nlohmann::json written;
    FieldTable<AudioSource>::Write(*source, written, context);
    // Compares the whole object, so a field that is missing or added fails as well as a changed
    // value.
    EXPECT_EQ(written, fields);
}

TEST_F(AudioSourceFieldsTest, AnUnknownClipFailsTheLoadNamingTheReference)
{
    try
    {
        Load({{"clip", "sounds/nowhere.wav"}});
        FAIL() << "expected the wake to fail";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("sounds/nowhere.wav"), std::string::npos) << error.what();
    }
}

TEST_F(AudioSourceFieldsTest, ClipsAreAssetsByRegisteredNameOrPath)
{
    AssetCache& cache = AssetCache::Of(m_World);

    // Asking the cache and asking the library must lead to the same clip object, not to two clips
    // of one sound.
    EXPECT_EQ(cache.Load<AudioClip>(test::kHum), AudioLibrary::Get(test::kHum));
    EXPECT_THROW(cache.Load<AudioClip>("sounds/nowhere.ogg"), SceneError);
}

} // namespace
} // namespace rk
