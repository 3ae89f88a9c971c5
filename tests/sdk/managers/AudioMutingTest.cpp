/*
 * Checks the pair of Utils calls that silence the game for an advert and bring the sound back.
 * Muting records the sources it silenced in the static list m_AudioSources, and unmuting clears
 * the mute on those alone, so a mute set by the player survives. The list belongs to the class and
 * not to a world, so it outlives each test's scene; every test here ends its last mute with an
 * unmute.
 */
#include "ManagersWorld.h"

#include "engine/core/Object.h"
#include "sdk/util/Utils.h"

#include <gtest/gtest.h>

using QuorvelSDKSlim::Utils;

namespace
{

// Music playing, the effects source playing but muted by the player, and a silent source.
class AudioMutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sound manager would bring three sources of its own; without it the scene holds just
        // the three made here.
        scene.Load({.withSound = false});
        music = scene.AddPlayingSource("Music", "music", false);
        effects = scene.AddPlayingSource("Effects", "kick", true);
        silent = scene.world.CreateGameObject("Silent")->AddComponent<rk::AudioSource>();
        ASSERT_TRUE(music->isPlaying());
        ASSERT_TRUE(effects->isPlaying());
    }

    ManagersWorld scene;
    rk::AudioSource* music = nullptr;
    rk::AudioSource* effects = nullptr;
    rk::AudioSource* silent = nullptr;
};

TEST_F(AudioMutingTest, MutingTakesOnlyAudibleSourcesAndUnmutingRestoresThem)
{
    Utils::MuteAllAudioSources();

    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(effects->mute());
    EXPECT_FALSE(silent->mute()) << "a source that plays nothing is left alone";
    // One entry, the music: the effects source was already muted and the silent one is not
    // playing, so neither is taken.
    ASSERT_EQ(Utils::m_AudioSources.size(), 1u);
    EXPECT_EQ(Utils::m_AudioSources.front().Get(), music);

    Utils::UnMuteAllAudioSources();

    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(effects->mute()) << "the player's own mute survives the advert";
    EXPECT_FALSE(silent->mute());
}

TEST_F(AudioMutingTest, ASourceDestroyedDuringTheAdvertIsSkipped)
{
    rk::AudioSource* other = scene.AddPlayingSource("Other", "coin", false);
    Utils::MuteAllAudioSources();
    // The list still has an entry for the destroyed source. Unmuting has to step over it and go on
    // to the next one.
    rk::Object::DestroyImmediate(music->gameObject());

    Utils::UnMuteAllAudioSources();

    EXPECT_FALSE(other->mute());
}

TEST_F(AudioMutingTest, ASecondMuteBeforeTheUnmuteKeepsWhatTheFirstSilenced)
{
    Utils::MuteAllAudioSources();
    rk::AudioSource* started = scene.AddPlayingSource("Started", "coin", false);
    // The music is already muted now, so this call does not pick it up again. The new source must
    // be added to the list; replacing the list would leave the music muted for good.
    Utils::MuteAllAudioSources();
    EXPECT_TRUE(started->mute());

    Utils::UnMuteAllAudioSources();

    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(started->mute());
    EXPECT_TRUE(effects->mute());
}

TEST_F(AudioMutingTest, ARepeatedUnmuteDoesNotUndoAMuteMadeInBetween)
{
    Utils::MuteAllAudioSources();
    Utils::UnMuteAllAudioSources();
    music->SetMute(true);

    // The first unmute used up the set, so this one has nothing to restore and the mute set in
    // between stays.
    Utils::UnMuteAllAudioSources();

    EXPECT_TRUE(music->mute());
}

TEST_F(AudioMutingTest, EachMuteStartsAFreshSetOnceTheLastWasUndone)
{
    Utils::MuteAllAudioSources();
    Utils::UnMuteAllAudioSources();
    // The roles are swapped between the two adverts: the music is now muted and the effects are
    // audible. A leftover entry from the first round would wrongly unmute the music.
    music->SetMute(true);
    effects->SetMute(false);

    Utils::MuteAllAudioSources();
    Utils::UnMuteAllAudioSources();

    EXPECT_TRUE(music->mute()) << "muted by the player after the first advert";
    EXPECT_FALSE(effects->mute());
}

// The same rule with the real sound manager, whose effects mute covers both the gameplay and the
// interface source.
TEST(AudioMutingSceneTest, MutingWhileTheMusicPlaysAndEffectsAreMutedKeepsTheEffectsMuted)
{
    ManagersWorld game;
    game.Load();
    game.sound->SetSFXMute(true);
    game.sound->PlayMusic();
    game.gameEffects->SetClip("kick");
    // Looping keeps the effects source playing, so its mute is the one thing that keeps it out of
    // the set.
    game.gameEffects->SetLoop(true);
    game.gameEffects->Play();

    Utils::MuteAllAudioSources();
    EXPECT_TRUE(game.music->mute());
    Utils::UnMuteAllAudioSources();

    EXPECT_FALSE(game.music->mute());
    EXPECT_TRUE(game.gameEffects->mute());
    EXPECT_TRUE(game.uiEffects->mute());
    EXPECT_TRUE(game.sound->IsSFXMuted());
}

} // namespace
