/*
 * Drives a SoundManager inside a ManagersWorld scene and checks the result on the three audio
 * sources and in the stored settings. Mute state goes from PlayerPrefs to the sources when the
 * scene loads, and afterwards from the manager's toggles and setters to both the sources and the
 * store. Load must run before a test touches the manager or the sources. The last two tests load
 * the world without its own sound manager, so that they can add one and look at its event
 * subscription and its field table.
 */
#include "ManagersWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneError.h"
#include "sdk/core/GameManagerBase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using QuorvelSDKSlim::SoundManager;
using QuorvelSDKSlim::SoundManagerV1::SoundManagerBase;

namespace
{

// The mute flags of the three sources, in one comparable value.
struct Mutes
{
    bool music;
    bool gameEffects;
    bool uiEffects;

    // The defaulted comparison goes member by member, so one EXPECT_EQ covers all three sources
    // and a flag that changed by mistake fails the test too.
    bool operator==(const Mutes&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Mutes.
// The flags print as 1 and 0.
void PrintTo(const Mutes& m, std::ostream* os)
{
    *os << "{music " << m.music << ", game " << m.gameEffects << ", ui " << m.uiEffects << "}";
}

class SoundManagerTest : public ::testing::Test
{
protected:
    // Reads the sources themselves and not the manager's settings, so it shows what was really
    // applied. It also keeps working after a test has reset the manager's own references.
    Mutes SourceMutes() const
    {
        return {scene.music->mute(), scene.gameEffects->mute(), scene.uiEffects->mute()};
    }

    ManagersWorld scene;
};

TEST_F(SoundManagerTest, AFreshInstallPlaysMusicAndEffects)
{
    scene.Load();
    // The key must be absent here, otherwise the unmuted result could come from a stored 0 and not
    // from the default.
    ASSERT_FALSE(rk::PlayerPrefs::HasKey("IsMusicMuted"));

    scene.sound->PlayMusic();
    scene.sound->PlaySFX(rk::AudioLibrary::Get("kick"));

    EXPECT_FALSE(scene.sound->IsMusicMuted());
    EXPECT_FALSE(scene.sound->IsSFXMuted());
    EXPECT_EQ(SourceMutes(), (Mutes{false, false, false}));
    EXPECT_TRUE(scene.music->isPlaying());
    EXPECT_TRUE(scene.gameEffects->isPlaying());
}

TEST(SoundManagerWakeTest, StoredSettingsApplyFromTheWake)
{
    // One row per stored combination: what the three sources must read once the scene is up.
    const std::vector<std::pair<std::pair<int, int>, Mutes>> cases{
        {{0, 0}, {false, false, false}},
        {{1, 0}, {true, false, false}},
        {{0, 1}, {false, true, true}},
        {{1, 1}, {true, true, true}},
    };
    for (const auto& [stored, expected] : cases)
    {
        // Each row needs its own world, because the stored settings are under test as they apply
        // during loading.
        ManagersWorld fresh;
        // The callback stores the row's settings as part of the load, ahead of the checks. The
        // init-capture turns the structured binding into an ordinary variable, which not every
        // compiler can capture directly.
        fresh.Load({},
                   [&, stored = stored]
                   {
                       rk::PlayerPrefs::SetInt("IsMusicMuted", stored.first);
                       rk::PlayerPrefs::SetInt("IsSFXMuted", stored.second);
                   });
        EXPECT_EQ((Mutes{fresh.music->mute(), fresh.gameEffects->mute(), fresh.uiEffects->mute()}), expected)
            << "stored music " << stored.first << ", effects " << stored.second;
    }
}

TEST_F(SoundManagerTest, ToggleSFXMuteTwiceRestoresSourcesAndStore)
{
    scene.Load();
    const Mutes before = SourceMutes();

    scene.sound->ToggleSFXMute();
    EXPECT_EQ(SourceMutes(), (Mutes{false, true, true}));
    // The fallback of -1 tells a missing key apart from a stored 0, which matters for the second
    // check below.
    EXPECT_EQ(rk::PlayerPrefs::GetInt("IsSFXMuted", -1), 1);

    scene.sound->ToggleSFXMute();
    EXPECT_EQ(SourceMutes(), before);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("IsSFXMuted", -1), 0);
}

TEST_F(SoundManagerTest, ToggleMusicMuteTouchesOnlyTheMusic)
{
    scene.Load();

    scene.sound->ToggleMusicMute();

    EXPECT_EQ(SourceMutes(), (Mutes{true, false, false}));
    EXPECT_TRUE(scene.storage->IsMusicMuted());
}

TEST_F(SoundManagerTest, SettersStoreAndApplyAtOnce)
{
    scene.Load();

    scene.sound->SetMusicMute(true);
    scene.sound->SetSFXMute(true);
    EXPECT_EQ(SourceMutes(), (Mutes{true, true, true}));
    EXPECT_TRUE(scene.storage->IsMusicMuted());
    EXPECT_TRUE(scene.storage->IsSFXMuted());

    // Releasing only the music shows that the two settings are independent: both effect sources
    // stay muted.
    scene.sound->SetMusicMute(false);
    EXPECT_EQ(SourceMutes(), (Mutes{false, true, true}));
}

TEST_F(SoundManagerTest, AnEffectNeedsAPositiveVolumeScale)
{
    scene.Load();
    // Zero is the edge of the refused range. These scales have to come before the positive one,
    // which leaves the source playing and would hide a wrong start.
    for (float scale : {0.f, -0.5f})
    {
        scene.sound->PlaySFX(rk::AudioLibrary::Get("coin"), scale);
        EXPECT_FALSE(scene.gameEffects->isPlaying()) << "scale " << scale;
    }

    scene.sound->PlaySFX(rk::AudioLibrary::Get("coin"), 0.25f);
    EXPECT_TRUE(scene.gameEffects->isPlaying());
}

TEST_F(SoundManagerTest, TheClickPlaysOnTheInterfaceSource)
{
    scene.Load();
    // PlayUIClickSound takes no clip, so the field has to be filled before the call.
    scene.sound->UIClickSFX = rk::AssetRef<rk::AudioClip>("click", rk::AudioLibrary::Get("click"));

    scene.sound->PlayUIClickSound();

    EXPECT_TRUE(scene.uiEffects->isPlaying());
    EXPECT_FALSE(scene.gameEffects->isPlaying());
}

TEST_F(SoundManagerTest, PlayMusicWithAClipReplacesTheClipAndStartsIt)
{
    scene.Load();
    const auto clip = rk::AudioLibrary::Get("win");

    scene.sound->PlayMusic(clip);

    EXPECT_EQ(scene.music->clip(), clip);
    EXPECT_TRUE(scene.music->isPlaying());
}

TEST_F(SoundManagerTest, MissingSourcesAreSkipped)
{
    scene.Load();
    // Only the manager's references are cleared. The source components stay in the scene, so their
    // flags can still be read at the end.
    scene.sound->MusicSource.Reset();
    scene.sound->SFXUIAudioSource.Reset();

    scene.sound->SetMusicMute(true);
    scene.sound->SetSFXMute(true);
    // Neither this call nor the click has a check of its own: the test shows that they return
    // normally without a source.
    scene.sound->PlayMusic(rk::AudioLibrary::Get("music"));
    scene.sound->PlayUIClickSound();

    EXPECT_TRUE(scene.storage->IsMusicMuted()) << "the setting is kept even with nothing to apply it to";
    EXPECT_EQ(SourceMutes(), (Mutes{false, false, false}))
        << "effects follow the interface source; without it nothing is muted";
}

TEST_F(SoundManagerTest, AnInterfaceSourceWithoutAGameSourceStillMutes)
{
    scene.Load();
    // The reverse of the test above: the interface source is set and the game source is missing,
    // and the mute still reaches the one that is left.
    scene.sound->SFXGameAudioSource.Reset();

    scene.sound->SetSFXMute(true);

    EXPECT_TRUE(scene.uiEffects->mute());
    EXPECT_FALSE(scene.gameEffects->mute());
}

// Counts the game-reset hook, to see when the manager listens.
class CountingSoundManager final : public SoundManagerBase
{
public:
    void OnGameReset() override
    {
        // The base handler still runs, so counting adds to the manager's behaviour and does not
        // replace it.
        SoundManagerBase::OnGameReset();
        ++resets;
    }
    int resets = 0;
};

TEST(SoundManagerResetTest, ListensToGameResetsOnlyWhileEnabled)
{
    ManagersWorld scene;
    // The world's own sound manager is left out, so the counting one takes its place.
    scene.Load({.withSound = false});
    auto* sound = scene.world.CreateGameObject("Sound")->AddComponent<CountingSoundManager>();
    using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

    // The count goes to 1 here, stays at 1 while the component is disabled and reaches 2 after it
    // is enabled again. A 3 would mean a raise was heard while disabled or a handler was
    // subscribed twice.
    GameManagerBase::OnGameReset.Invoke();
    sound->SetEnabled(false);
    GameManagerBase::OnGameReset.Invoke();
    sound->SetEnabled(true);
    GameManagerBase::OnGameReset.Invoke();

    EXPECT_EQ(sound->resets, 2);
}

TEST(SoundManagerFieldsTest, ReadsItsSourcesAndTheClickClipFromAScene)
{
    ManagersWorld scene;
    scene.Load({.withSound = false});
    auto* sound = scene.world.CreateGameObject("Sound")->AddComponent<SoundManager>();
    // The context carries the scene's file name and the world's asset cache, through which a path
    // such as "click" becomes a clip.
    rk::FieldReadContext context("Game.scene.json", &rk::AssetCache::Of(scene.world));

    rk::FieldTable<SoundManager>::Read(nlohmann::json{{"UIClickSFX", "click"}}, *sound, context);

    // An assertion, because the checks below read through this reference.
    ASSERT_TRUE(sound->UIClickSFX);
    EXPECT_EQ(sound->UIClickSFX.path(), "click");
    EXPECT_EQ(sound->UIClickSFX.shared(), rk::AudioLibrary::Get("click"));
    // Only asks whether the field is described under this name; the JSON above gives it no value.
    EXPECT_NE(rk::FieldTable<SoundManager>::Get().Find("MusicSource"), nullptr);
    // A path with no asset behind it has to raise an error and not leave an empty reference
    // behind.
    EXPECT_THROW(rk::FieldTable<SoundManager>::Read(nlohmann::json{{"UIClickSFX", "sounds/missing.wav"}},
                                                    *sound, context),
                 rk::SceneError);
}

} // namespace
