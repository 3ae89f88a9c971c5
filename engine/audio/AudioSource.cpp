/*
 * Keeps a sound emitter's settings and passes them to the voice that does the playing. The setters
 * update both the member and the voice, whereas loading a scene fills the members alone, so Awake
 * has to push them across before OnEnable may start the clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioVoice.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace rk
{

AudioSource::AudioSource() : m_Voice(std::make_unique<AudioVoice>(AudioDevice::Acquire())) {}

// Defined here because unique_ptr needs the complete AudioVoice type to delete it.
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    m_Clip = std::move(clip);
    // A clip given directly has no reference, and a stale one would describe the wrong sound.
    m_ClipReference.clear();
    m_Voice->SetClip(m_Clip);
}

void AudioSource::SetClip(const std::string& reference)
{
    // If the lookup throws, the old clip and reference are still in place.
    SetClip(reference.empty() ? nullptr : AudioLibrary::Get(reference));
    // Comes after the call above, which clears m_ClipReference. For the same reason `reference`
    // must not be that member itself, so Awake passes a copy.
    m_ClipReference = reference;
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    m_Voice->SetLoop(loop);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    m_Voice->SetVolume(m_Volume);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    m_Voice->SetMute(mute);
}

bool AudioSource::isPlaying() const
{
    return m_Voice->IsPlaying();
}

void AudioSource::Play()
{
    // An inactive emitter makes no sound, as on the platform; the call is a no-op rather than an error.
    if (!isActiveAndEnabled())
    {
        RK_LOG_DEBUG("AudioSource on '{}': Play ignored while inactive", name());
        return;
    }
    m_Voice->Play();
}

void AudioSource::Stop()
{
    m_Voice->Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!isActiveAndEnabled())
    {
        RK_LOG_DEBUG("AudioSource on '{}': PlayOneShot ignored while inactive", name());
        return;
    }
    m_Voice->PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::Awake()
{
    // A scene file writes the members directly; the voice only learns them through the setters.
    if (!m_ClipReference.empty() && !m_Clip)
        SetClip(std::string(m_ClipReference));
    SetLoop(m_Loop);
    // Also clamps a value the scene file set out of range, such as 1.4 to 1.0.
    SetVolume(m_Volume);
    SetMute(m_Mute);
}

void AudioSource::OnEnable()
{
    if (playOnAwake && m_Clip)
        m_Voice->Play();
}

void AudioSource::OnDisable()
{
    m_Voice->Stop();
}

void AudioSource::DescribeFields(Fields<AudioSource>& fields)
{
    // Binds the members themselves, bypassing the setters; the clip is stored as its reference,
    // not as sound data.
    fields("clip", &AudioSource::m_ClipReference)("playOnAwake", &AudioSource::playOnAwake)(
        "loop", &AudioSource::m_Loop)("volume", &AudioSource::m_Volume)("mute", &AudioSource::m_Mute);
}

} // namespace rk
