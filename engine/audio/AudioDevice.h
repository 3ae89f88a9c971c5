#pragma once
// The process's one audio output: the SDL mixer, opened on the first Acquire and closed with the last holder.

#include "engine/audio/AudioPlayback.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace rk
{

class MixerLibrary;

// Opens the mixer (falling back to a driver that needs no sound card) and hands out mixer channels.
class AudioDevice
{
public:
    // How the mixer is opened.
    struct Options
    {
        // SDL audio driver to ask for first; empty lets SDL choose (SDL_AUDIODRIVER is honoured).
        std::string driver;
        // Driver used when the first one cannot open; SDL's "dummy" consumes sound at real-time pace.
        std::string fallbackDriver = "dummy";
        // Requested output rate in samples per second.
        int frequency = 48000;
        // Requested output channels (2 = stereo).
        int channels = 2;
        // Requested mixer buffer length in sample frames.
        int chunkSize = 1024;
        // Whether to run the mixer on SDL's "dummy" driver, whose output nobody hears (tests that listen
        // to the mix set it). Without it that driver only times sounds: no mixer thread, nothing made.
        bool mixUnheard = false;
    };

    // The open device, opening it with `options` when nobody holds one (options are ignored otherwise).
    static std::shared_ptr<AudioDevice> Acquire(const Options& options);
    // The open device, or one opened with default options.
    static std::shared_ptr<AudioDevice> Acquire();

    // Halts every channel and closes the mixer.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Whether a mixer is running (a real or a fallback driver); false means sounds are only timed, as on
    // the "dummy" driver unless Options::mixUnheard asks otherwise.
    bool IsOpen() const { return m_Open; }
    // Whether the first choice of driver failed and the fallback is in use (or nothing could open).
    bool IsFallback() const { return m_Fallback; }
    // Name of the SDL driver chosen, empty when none could start.
    const std::string& DriverName() const { return m_DriverName; }
    // Output rate in samples per second (the requested one when silent).
    int Frequency() const { return m_Frequency; }
    // Output channel count.
    int Channels() const { return m_Channels; }
    // SDL sample format of the output (an SDL_AudioFormat value).
    std::uint16_t Format() const { return m_Format; }
    // Bytes in one frame of output (all channels of one sample).
    int BytesPerFrame() const;
    // The mixer's functions; only while IsOpen().
    const MixerLibrary& Mixer() const { return *m_Mixer; }

    // Starts `chunk` (lasting `seconds`) on a free channel at `volume` in [0, 1]; null on failure.
    AudioPlayback Start(Mix_Chunk* chunk, double seconds, bool loop, float volume);
    // Whether the playback is still sounding (a reused channel counts as finished).
    bool IsPlaying(const AudioPlayback& playback) const;
    // Changes the volume of a playback still sounding; volumes above 1 are capped.
    void SetVolume(const AudioPlayback& playback, float volume);
    // Stops a playback if it still owns its channel.
    void Halt(const AudioPlayback& playback);
    // Seconds on the device clock, used to time sounds when no mixer is running.
    double Now() const;

private:
    // Opens the requested driver, or the fallback one; never fails.
    explicit AudioDevice(const Options& options);
    // Starts SDL audio and the mixer on `driver`; false with `error` set when either refuses.
    bool OpenWith(const std::string& driver, const Options& options, std::string& error);
    // Starts SDL audio on the hinted driver, then the mixer unless the driver is not heard.
    bool StartDriver(const Options& options, std::string& error);
    // Starts the mixer on SDL audio already started; false with `error` set when it refuses.
    bool OpenMixer(const Options& options, std::string& error);
    // Halts every channel and shuts the mixer and SDL audio down.
    void CloseMixer();
    // Whether the playback's channel has not been handed to a later sound.
    bool OwnsChannel(const AudioPlayback& playback) const;
    // A channel not playing, allocating more when all are busy.
    int FindFreeChannel();

    // Whether the mixer is running.
    bool m_Open = false;
    // The mixer library, loaded when a mixer is first opened.
    const MixerLibrary* m_Mixer = nullptr;
    // Whether the requested driver failed and the fallback one was tried.
    bool m_Fallback = false;
    // Name of the SDL audio driver in use.
    std::string m_DriverName;
    // Sample rate the mixer actually opened with.
    int m_Frequency = 0;
    // Output channels (1 mono, 2 stereo) the mixer actually opened with.
    int m_Channels = 0;
    // SDL sample format the mixer actually opened with.
    std::uint16_t m_Format = 0;
    // Token of the playback that last took each channel, 0 for none.
    std::vector<std::uint64_t> m_ChannelTokens;
    // Next playback token; 0 is never handed out.
    std::uint64_t m_NextToken = 1;
    // Start of the device clock.
    std::chrono::steady_clock::time_point m_Epoch;
};

} // namespace rk
