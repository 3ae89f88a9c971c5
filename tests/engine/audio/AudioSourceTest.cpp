/*
 * Exercises an audio source inside a world: starting, stopping, one-shots, mute, volume limits,
 * and what becomes of its sound when its object is deactivated, reactivated or destroyed. A helper
 * sets the fields within a load batch, so the source wakes with its settings complete once the
 * batch ends. The last two tests need no source: they check how long the library shares a clip and
 * which names it counts as registered.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"

#include "MixingDevice.h"
#include "OutputMeter.h"
#include "TestSounds.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest() { test::RegisterTestSounds(); }

    // A source built the way the scene loader builds one: fields first, then wake and enable.
    AudioSource* LoadSource(const std::string& clip, bool playOnAwake, bool loop = false)
    {
        m_World.BeginLoadBatch();
        auto* source = m_World.CreateGameObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->playOnAwake = playOnAwake;
        source->SetLoop(loop);
        m_World.EndLoadBatch();
        return source;
    }

    std::shared_ptr<AudioDevice> m_Device = test::AcquireMixingDevice();
    // Declared after the device, so the world and its sources are destroyed before the test lets
    // go of the device.
    World m_World;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenLoaded)
{
    EXPECT_TRUE(LoadSource(test::kHum, true)->isPlaying());
    // The first source may still be humming at this point, so this also shows that isPlaying
    // answers for one source, not for the whole mixer.
    EXPECT_FALSE(LoadSource(test::kHum, false)->isPlaying());
}

TEST_F(AudioSourceTest, PlayAndStopOnARegisteredSound)
{
    AudioSource* source = LoadSource(test::kBeep, false);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clipReference(), test::kBeep);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotReportsPlayingUntilItEnds)
{
    AudioSource* source = LoadSource("", false);
    // The clip is passed with the call, so the source needs none of its own. The second argument
    // is a volume for this one sound.
    source->PlayOneShot(AudioLibrary::Get(test::kBeep), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !source->isPlaying(); }));
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound)
{
    AudioSource* source = LoadSource(test::kHum, true, true);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // While the object is inactive, Play and PlayOneShot must both do nothing. Without these two
    // calls, the last check would only repeat the one above.
    source->Play();
    source->PlayOneShot(source->clip());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReactivatingReplaysAPlayOnAwakeSource)
{
    AudioSource* source = LoadSource(test::kHum, true, true);
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    // Deactivating stopped the first playback, so a playing source here means that activation
    // started the clip again.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt)
{
    AudioSource* source = LoadSource(test::kHum, true, true);
    m_World.DestroyImmediate(source->gameObject());
    // The source is gone, so the mixer is asked instead: channel -1 counts the playing channels of
    // the whole mixer, and none may be left.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, MuteKeepsItPlayingAndIsRemembered)
{
    AudioSource* source = LoadSource(test::kHum, true, true);
    source->SetMute(true);
    EXPECT_TRUE(source->mute());
    // Mute silences the sound without stopping it, so the source must go on reporting that it
    // plays.
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    EXPECT_FALSE(source->mute());
}

TEST_F(AudioSourceTest, VolumeIsClamped)
{
    AudioSource* source = LoadSource("", false);
    source->SetVolume(3.0f);
    // Exact comparison is fine, because clamping returns the limit itself: 3.0 becomes 1.0, and
    // -1.0 becomes 0.0 below.
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipReferenceThrowsNamingIt)
{
    m_World.BeginLoadBatch();
    auto* source = m_World.CreateGameObject("speaker")->AddComponent<AudioSource>();
    // The reference is resolved as soon as it is set, so the exception comes here and not when the
    // batch ends. The macro catches it, so the batch is still closed below.
    EXPECT_THROW(source->SetClip("audio/missing.ogg"), std::runtime_error);
    m_World.EndLoadBatch();
}

TEST_F(AudioSourceTest, SourcesAreFoundByType)
{
    LoadSource(test::kBeep, false);
    LoadSource(test::kHum, false)->gameObject()->SetActive(false);
    // The plain search skips the source whose object was deactivated; passing true includes it,
    // which makes two.
    EXPECT_EQ(m_World.FindObjectsOfType<AudioSource>().size(), 1u);
    EXPECT_EQ(m_World.FindObjectsOfType<AudioSource>(true).size(), 2u);
}

TEST(AudioLibrary, SharesClipsUntilTheWorldIsTornDown)
{
    test::RegisterTestSounds();
    std::weak_ptr<AudioClip> first;
    {
        World world;
        auto clip = AudioLibrary::Get(test::kBeep);
        EXPECT_EQ(clip, AudioLibrary::Get(test::kBeep));
        // The weak pointer only watches. The local clip is released before the world, being
        // declared after it, so if the clip is gone after the block, nothing beyond the world kept
        // it.
        first = clip;
    }
    EXPECT_TRUE(first.expired());
}

TEST(AudioLibrary, TellsRegisteredSoundsFromFiles)
{
    test::RegisterTestSounds();
    EXPECT_TRUE(AudioLibrary::IsRegisteredSound(test::kBeep));
    // Names that are not registered, whether they look like a path or not, are answered with false
    // rather than an exception.
    EXPECT_FALSE(AudioLibrary::IsRegisteredSound("audio/beep.ogg"));
    EXPECT_FALSE(AudioLibrary::IsRegisteredSound("trumpet"));
}

} // namespace
} // namespace rk
