#pragma once
// The scene component that emits sound: its own clip (once or looped) and overlapping one-shots.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace rk
{

class AudioClip;
class AudioVoice;
template <class T>
class Fields;

// An audio source on a game object; stops when disabled or destroyed.
class AudioSource : public Component
{
public:
    // A silent source with its own voice on the shared audio device.
    AudioSource();
    // Stops the voice.
    ~AudioSource() override;

    // Starts the clip when the source becomes enabled.
    bool playOnAwake = true;

    // The source's clip (may be null).
    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // Sets the clip, stopping the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Sets the clip by reference (registered sound name or asset path); throws when it cannot be found.
    void SetClip(const std::string& reference);
    // The reference the clip was set by, empty when set directly or not set.
    const std::string& clipReference() const { return m_ClipReference; }
    // Whether Play repeats the clip.
    bool loop() const { return m_Loop; }
    // Sets whether Play repeats the clip (from the next Play).
    void SetLoop(bool loop);
    // Volume in [0, 1].
    float volume() const { return m_Volume; }
    // Sets the volume (clamped to [0, 1]), applied at once.
    void SetVolume(float volume);
    // Whether the source is muted (its sounds keep running silently).
    bool mute() const { return m_Mute; }
    // Mutes or unmutes the source, applied at once.
    void SetMute(bool mute);
    // Whether the clip or a one-shot is sounding.
    bool isPlaying() const;

    // Plays the clip from its start; ignored while the source is not active and enabled.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `clip` once over the rest at volume x `volumeScale`; ignored while not active and enabled.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // Applies the fields a scene file set directly (clip reference, loop, volume, mute).
    void Awake() override;
    // Starts the clip when `playOnAwake` is set.
    void OnEnable() override;
    // Stops everything, as a disabled emitter must.
    void OnDisable() override;

    // clip (registered sound name or asset path), playOnAwake, loop, volume, mute.
    static void DescribeFields(Fields<AudioSource>& fields);

private:
    // The voice that does the playing.
    std::unique_ptr<AudioVoice> m_Voice;
    // The clip played, null for none.
    std::shared_ptr<AudioClip> m_Clip;
    // The registered sound name or asset path the clip came from, for saving the scene.
    std::string m_ClipReference;
    // Whether the clip loops.
    bool m_Loop = false;
    // Volume from 0 to 1.
    float m_Volume = 1.0f;
    // Whether the source is silenced.
    bool m_Mute = false;
};

} // namespace rk
