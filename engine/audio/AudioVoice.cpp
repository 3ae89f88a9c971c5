/*
 * Runs one main sound and a list of one-shots on a shared device, storing a playback handle and a
 * clip reference for each. Play and PlayOneShot both start sounds through StartSound, which
 * derives the level from the voice volume, mute and the sound's own scale. Later volume or mute
 * changes reach the stored handles through ApplyVolume. Ended one-shots stay in the list until the
 * next PlayOneShot or Stop removes them.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace rk
{

AudioVoice::AudioVoice(std::shared_ptr<AudioDevice> device) : m_Device(std::move(device)) {}

AudioVoice::~AudioVoice()
{
    // A clip may outlive its voice; its channels must not keep playing for an emitter that is gone.
    Stop();
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Halt first: the reset below discards the handle needed to reach the old playback.
    m_Device->Halt(m_Main.playback);
    m_Main = {};
    m_Clip = std::move(clip);
}

void AudioVoice::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioVoice::SetMute(bool mute)
{
    m_Mute = mute;
    ApplyVolume();
}

void AudioVoice::Play()
{
    m_Device->Halt(m_Main.playback);
    m_Main = m_Clip ? StartSound(m_Clip, m_Loop, 1.0f) : Sound{};
}

void AudioVoice::Stop()
{
    m_Device->Halt(m_Main.playback);
    m_Main = {};
    for (const Sound& sound : m_OneShots)
        m_Device->Halt(sound.playback);
    m_OneShots.clear();
}

void AudioVoice::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip)
        return;
    ForgetFinishedOneShots();
    Sound sound = StartSound(std::move(clip), false, std::max(volumeScale, 0.0f));
    // Only a start that returned a nonzero token is kept, so the list holds no empty handles.
    if (sound.playback.token != 0)
        m_OneShots.push_back(std::move(sound));
}

bool AudioVoice::IsPlaying() const
{
    return m_Device->IsPlaying(m_Main.playback) ||
           std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [this](const Sound& sound) { return m_Device->IsPlaying(sound.playback); });
}

AudioVoice::Sound AudioVoice::StartSound(std::shared_ptr<AudioClip> clip, bool loop, float scale)
{
    Sound sound{std::move(clip), {}, scale};
    sound.playback = m_Device->Start(sound.clip->Chunk(), sound.clip->Length(), loop, EffectiveVolume(sound));
    return sound;
}

float AudioVoice::EffectiveVolume(const Sound& sound) const
{
    // Volume 0.5 with scale 1.5 gives 0.75; the product can pass 1, because scale has no upper
    // limit here.
    return m_Mute ? 0.0f : m_Volume * sound.scale;
}

void AudioVoice::ApplyVolume()
{
    m_Device->SetVolume(m_Main.playback, EffectiveVolume(m_Main));
    for (const Sound& sound : m_OneShots)
        m_Device->SetVolume(sound.playback, EffectiveVolume(sound));
}

void AudioVoice::ForgetFinishedOneShots()
{
    std::erase_if(m_OneShots, [this](const Sound& sound) { return !m_Device->IsPlaying(sound.playback); });
}

} // namespace rk
