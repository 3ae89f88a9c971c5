/*
 * Plays music and effects through three optional audio sources and silences them by the mute flags
 * that the storage manager keeps. The class holds no mute state of its own: a setter writes the
 * flag to the storage, and UpdateAudioSourcesMuteState reads it back and pushes it to the sources.
 * The play calls do not check the flags, because the mute sits on the source. When a source is not
 * set, its sound is skipped.
 */
#include "sdk/core/SoundManagerBase.h"

#include "engine/log/Log.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

namespace QuorvelSDKSlim::SoundManagerV1
{

// Without a storage this reads as not muted, so sound stays audible by default.
bool SoundManagerBase::IsMusicMuted() const
{
    const StorageManagerBase* storage = Storage();
    return storage && storage->IsMusicMuted();
}

void SoundManagerBase::SetIsMusicMuted(bool i_Value)
{
    if (StorageManagerBase* storage = Storage())
        storage->SetIsMusicMuted(i_Value);
}

bool SoundManagerBase::IsSFXMuted() const
{
    const StorageManagerBase* storage = Storage();
    return storage && storage->IsSFXMuted();
}

void SoundManagerBase::SetIsSFXMuted(bool i_Value)
{
    if (StorageManagerBase* storage = Storage())
        storage->SetIsSFXMuted(i_Value);
}

void SoundManagerBase::OnWakeEvent()
{
    Singleton<SoundManager>::OnWakeEvent();
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::Start()
{
    Singleton<SoundManager>::Start();
}

void SoundManagerBase::OnDisable()
{
    Singleton<SoundManager>::OnDisable();
    GameManagerV1::GameManagerBase::OnGameReset.Unsubscribe(this, &SoundManagerBase::OnGameReset);
}

// Subscribes the same object and method pair that OnDisable unsubscribes, so the two must change
// together. The event holds a pointer to a virtual method, so an override of OnGameReset is the
// one that runs.
void SoundManagerBase::OnEnable()
{
    Singleton<SoundManager>::OnEnable();
    GameManagerV1::GameManagerBase::OnGameReset.Subscribe(this, &SoundManagerBase::OnGameReset);
}

void SoundManagerBase::OnGameReset() {}

void SoundManagerBase::PlayUIClickSound()
{
    if (!SFXUIAudioSource)
        return;
    // Clips are immutable once decoded; the asset cache hands them out as const.
    SFXUIAudioSource->PlayOneShot(std::const_pointer_cast<rk::AudioClip>(UIClickSFX.shared()));
}

void SoundManagerBase::PlaySFX(std::shared_ptr<rk::AudioClip> i_AudioClip, float i_VolumeScale)
{
    if (i_VolumeScale <= 0.f)
        return;
    if (!SFXGameAudioSource)
    {
        RK_LOG_WARN("SoundManager: no game effects source; effect '{}' not played",
                    i_AudioClip ? i_AudioClip->Name() : std::string("none"));
        return;
    }
    SFXGameAudioSource->PlayOneShot(std::move(i_AudioClip), i_VolumeScale);
}

void SoundManagerBase::PlayMusic(std::shared_ptr<rk::AudioClip> i_AudioClip)
{
    // The clip goes in before Play starts it; without a source both steps are skipped.
    if (MusicSource)
        MusicSource->SetClip(std::move(i_AudioClip));
    PlayMusic();
}

void SoundManagerBase::PlayMusic()
{
    if (MusicSource)
        MusicSource->Play();
}

// The new value comes from the stored flag, not from the source: a stored false becomes true and
// the music is muted.
void SoundManagerBase::ToggleMusicMute()
{
    SetMusicMute(!IsMusicMuted());
}

void SoundManagerBase::SetMusicMute(bool i_IsMute)
{
    // Stored first, since the update below reads the flag back from the storage.
    SetIsMusicMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute()
{
    SetSFXMute(!IsSFXMuted());
}

void SoundManagerBase::SetSFXMute(bool i_IsMute)
{
    SetIsSFXMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::UpdateAudioSourcesMuteState()
{
    if (MusicSource)
        MusicSource->SetMute(IsMusicMuted());
    if (!SFXUIAudioSource)
        return;
    const bool effectsMuted = IsSFXMuted();
    SFXUIAudioSource->SetMute(effectsMuted);
    // The two effects sources mute together; a scene without the game one must still mute the interface.
    if (SFXGameAudioSource)
        SFXGameAudioSource->SetMute(effectsMuted);
    else
        RK_LOG_WARN("SoundManager: interface effects source set without a game effects source");
}

StorageManagerBase* SoundManagerBase::Storage()
{
    StorageManagerBase* storage = Managers::Instance()->Storage.Get();
    if (!storage)
        RK_LOG_ERROR("SoundManager: the managers holder has no storage; mute settings cannot be kept");
    return storage;
}

} // namespace QuorvelSDKSlim::SoundManagerV1
