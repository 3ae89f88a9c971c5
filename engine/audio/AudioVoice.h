#pragma once
// One sound emitter on the mixer: a clip of its own plus any number of overlapping one-shots.

#include "engine/audio/AudioPlayback.h"

#include <memory>
#include <vector>

namespace rk
{

class AudioClip;
class AudioDevice;

// Plays its clip (once or looped) and one-shots; volume and mute apply to everything it plays.
class AudioVoice
{
public:
    // A silent voice on `device` with no clip.
    explicit AudioVoice(std::shared_ptr<AudioDevice> device);
    // Stops everything the voice still plays.
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Sets the voice's own clip; stops the clip playing before, if any.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // The voice's own clip (may be null).
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // Whether Play repeats the clip until stopped; takes effect at the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }
    // Whether Play repeats the clip.
    bool Loop() const { return m_Loop; }
    // Sets the volume in [0, 1] (clamped), applied at once to everything playing.
    void SetVolume(float volume);
    // The volume in [0, 1].
    float Volume() const { return m_Volume; }
    // Silences or restores the voice; sounds keep running (and count as playing) while muted.
    void SetMute(bool mute);

    // Starts the voice's clip from its beginning (restarting it when already playing).
    void Play();
    // Stops the clip and every one-shot of this voice.
    void Stop();
    // Plays `clip` once over whatever else plays, at the voice volume times `volumeScale` (>= 0).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Whether the clip or any one-shot of this voice is still sounding.
    bool IsPlaying() const;

private:
    // A playback with the clip it keeps alive and its share of the voice volume.
    struct Sound
    {
        // The clip, kept alive while it plays.
        std::shared_ptr<AudioClip> clip;
        // Where it plays on the device.
        AudioPlayback playback;
        // Its share of the voice volume.
        float scale = 1.0f;
    };

    // Starts `clip` on the device at its effective volume.
    Sound StartSound(std::shared_ptr<AudioClip> clip, bool loop, float scale);
    // The volume `sound` plays at now: 0 when muted, else voice volume times its share.
    float EffectiveVolume(const Sound& sound) const;
    // Pushes the current volume to every sound still playing.
    void ApplyVolume();
    // Drops one-shots that have ended.
    void ForgetFinishedOneShots();

    // The device the sounds play on.
    std::shared_ptr<AudioDevice> m_Device;
    // The main clip, null for none.
    std::shared_ptr<AudioClip> m_Clip;
    // Whether the main clip loops.
    bool m_Loop = false;
    // Voice volume from 0 to 1.
    float m_Volume = 1.0f;
    // Whether the voice is silenced.
    bool m_Mute = false;
    // The main clip's playback.
    Sound m_Main;
    // One-shots that may still be sounding.
    std::vector<Sound> m_OneShots;
};

} // namespace rk
