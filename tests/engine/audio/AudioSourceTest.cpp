#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"

#include "OutputMeter.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

class AudioSourceTest : public ::testing::Test
{
protected:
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

    World m_World;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenLoaded)
{
    EXPECT_TRUE(LoadSource("music", true)->isPlaying());
    EXPECT_FALSE(LoadSource("music", false)->isPlaying());
}

TEST_F(AudioSourceTest, PlayAndStopOnAStockSound)
{
    AudioSource* source = LoadSource("coin", false);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clipReference(), "coin");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotReportsPlayingUntilItEnds)
{
    AudioSource* source = LoadSource("", false);
    source->PlayOneShot(AudioLibrary::Get("click"), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(test::WaitUntil([&] { return !source->isPlaying(); }));
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound)
{
    AudioSource* source = LoadSource("music", true, true);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(source->clip());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReactivatingReplaysAPlayOnAwakeSource)
{
    AudioSource* source = LoadSource("music", true, true);
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt)
{
    AudioSource* source = LoadSource("music", true, true);
    m_World.DestroyImmediate(source->gameObject());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, MuteKeepsItPlayingAndIsRemembered)
{
    AudioSource* source = LoadSource("music", true, true);
    source->SetMute(true);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    EXPECT_FALSE(source->mute());
}

TEST_F(AudioSourceTest, VolumeIsClamped)
{
    AudioSource* source = LoadSource("", false);
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipReferenceThrowsNamingIt)
{
    m_World.BeginLoadBatch();
    auto* source = m_World.CreateGameObject("speaker")->AddComponent<AudioSource>();
    EXPECT_THROW(source->SetClip("audio/missing.ogg"), std::runtime_error);
    m_World.EndLoadBatch();
}

TEST_F(AudioSourceTest, SourcesAreFoundByType)
{
    LoadSource("kick", false);
    LoadSource("catch", false)->gameObject()->SetActive(false);
    EXPECT_EQ(m_World.FindObjectsOfType<AudioSource>().size(), 1u);
    EXPECT_EQ(m_World.FindObjectsOfType<AudioSource>(true).size(), 2u);
}

TEST(AudioLibrary, SharesClipsUntilTheWorldIsTornDown)
{
    std::weak_ptr<AudioClip> first;
    {
        World world;
        auto clip = AudioLibrary::Get("kick");
        EXPECT_EQ(clip, AudioLibrary::Get("kick"));
        first = clip;
    }
    EXPECT_TRUE(first.expired());
}

TEST(AudioLibrary, TellsStockSoundsFromFiles)
{
    EXPECT_TRUE(AudioLibrary::IsStockSound("win"));
    EXPECT_FALSE(AudioLibrary::IsStockSound("audio/win.ogg"));
}

} // namespace
} // namespace rk
