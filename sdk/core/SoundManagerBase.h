#pragma once
// The game's three audio outputs and the player's two mute settings applied to them.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eAudioSource.h"
#include "sdk/core/eExecutionOrder.h"

#include <memory>

namespace QuorvelSDKSlim
{
class SoundManager;
class StorageManagerBase;
} // namespace QuorvelSDKSlim

namespace QuorvelSDKSlim::SoundManagerV1
{

// Plays music and effects; the mute settings live in the storage and are applied on every change.
class SoundManagerBase : public Singleton<SoundManager>
{
public:
    // Wakes after the menus, so the storage is ready.
    static constexpr int ExecutionOrder = eExecutionOrder::SoundManager;

    // Plays the music (looping is the source's own setting).
    rk::Ref<rk::AudioSource> MusicSource;
    // Plays gameplay effects as overlapping one-shots.
    rk::Ref<rk::AudioSource> SFXGameAudioSource;
    // Plays interface sounds as one-shots.
    rk::Ref<rk::AudioSource> SFXUIAudioSource;
    // The button-click sound.
    rk::AssetRef<rk::AudioClip> UIClickSFX;

    // Whether music is muted, as stored ("IsMusicMuted").
    bool IsMusicMuted() const;
    // Stores the music mute without applying it (SetMusicMute applies it).
    void SetIsMusicMuted(bool i_Value);
    // Whether effects are muted, as stored ("IsSFXMuted").
    bool IsSFXMuted() const;
    // Stores the effects mute without applying it (SetSFXMute applies it).
    void SetIsSFXMuted(bool i_Value);

    // Applies the stored mute settings from the first frame on.
    void OnWakeEvent() override;
    // Runs once before the first frame.
    void Start() override;
    // Stops listening to game resets.
    void OnDisable() override;
    // Listens to game resets.
    void OnEnable() override;
    // Game-reset hook; nothing to reset here.
    virtual void OnGameReset();
    // Plays the click sound on the interface source, when there is one.
    virtual void PlayUIClickSound();
    // Plays `i_AudioClip` once on the game effects source; a scale of 0 or less plays nothing.
    virtual void PlaySFX(std::shared_ptr<rk::AudioClip> i_AudioClip, float i_VolumeScale = 1.0f);
    // Sets the music clip and starts it from the beginning.
    virtual void PlayMusic(std::shared_ptr<rk::AudioClip> i_AudioClip);
    // Starts the music source from the beginning.
    virtual void PlayMusic();
    // Inverts the stored music mute.
    virtual void ToggleMusicMute();
    // Stores the music mute and applies it.
    virtual void SetMusicMute(bool i_IsMute);
    // Inverts the stored effects mute.
    virtual void ToggleSFXMute();
    // Stores the effects mute and applies it.
    virtual void SetSFXMute(bool i_IsMute);

    // Mutes the music source exactly when music is muted, both effects sources exactly when effects are.
    void UpdateAudioSourcesMuteState();

    // The manager's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        using S = SoundManagerBase;
        f("MusicSource", &S::MusicSource)("SFXGameAudioSource", &S::SFXGameAudioSource)(
            "SFXUIAudioSource", &S::SFXUIAudioSource)("UIClickSFX", &S::UIClickSFX);
    }

private:
    // The managers holder's storage, which keeps the mute settings; null without one.
    static StorageManagerBase* Storage();
};

} // namespace QuorvelSDKSlim::SoundManagerV1
