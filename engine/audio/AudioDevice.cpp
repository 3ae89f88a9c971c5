/*
 * Shares one audio output among its holders and keeps the game running when no sound can be made.
 * Construction tries the requested driver and then the fallback; if neither gives a mixer, the
 * device only works out from its clock when each sound would end. With a mixer, every started
 * sound gets a channel and a fresh token, and the token recorded for that channel decides whether
 * an older handle may still control it. m_Open separates the two modes and is checked before the
 * mixer is used.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerLibrary.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rk
{

namespace
{
constexpr int kInitialChannels = 32;
// Enough for every overlapping effect a casual game makes; beyond it a new sound is dropped.
constexpr int kMaxChannels = 256;
// SDL's driver that consumes sound at real-time pace and plays it nowhere.
constexpr const char* kUnheardDriver = "dummy";

// Held weakly, so this record never keeps the mixer open; once the last holder lets go, the next
// Acquire builds a new device.
std::weak_ptr<AudioDevice>& OpenDevice()
{
    static std::weak_ptr<AudioDevice> device;
    return device;
}

// Maps [0, 1] to the mixer's 0 to 128: 0.25 gives 32, and 1.5 is capped at 128.
int MixerVolume(float volume)
{
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::shared_ptr<AudioDevice> AudioDevice::Acquire(const Options& options)
{
    if (auto device = OpenDevice().lock())
        return device;
    std::shared_ptr<AudioDevice> device(new AudioDevice(options));
    OpenDevice() = device;
    return device;
}

std::shared_ptr<AudioDevice> AudioDevice::Acquire()
{
    return Acquire(Options{});
}

AudioDevice::AudioDevice(const Options& options)
    : m_Frequency(options.frequency), m_Channels(options.channels), m_Format(AUDIO_F32SYS),
      m_Epoch(std::chrono::steady_clock::now())
{
    std::string error;
    // Success does not imply a running mixer: an unheard driver also returns true but leaves
    // m_Open false.
    if (OpenWith(options.driver, options, error))
    {
        if (m_Open)
            RK_LOG_DEBUG("Audio: mixer open on '{}' at {} Hz", m_DriverName, m_Frequency);
        else
            RK_LOG_DEBUG("Audio: nothing hears the '{}' driver; sounds are only timed", m_DriverName);
        return;
    }
    // A machine without a sound card must still run the game, so this path never fails.
    m_Fallback = true;
    std::string fallbackError;
    if (OpenWith(options.fallbackDriver, options, fallbackError))
        RK_LOG_WARN("Audio: no output device ({}); continuing on the '{}' driver", error, m_DriverName);
    else
        RK_LOG_WARN("Audio: no output device ({}) and no '{}' driver ({}); sounds are timed but silent",
                    error, options.fallbackDriver, fallbackError);
}

AudioDevice::~AudioDevice()
{
    CloseMixer();
}

bool AudioDevice::OpenWith(const std::string& driver, const Options& options, std::string& error)
{
    // The override wins over SDL_AUDIODRIVER, which is exactly what the fallback needs.
    if (!driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    bool started = StartDriver(options, error);
    // SDL reads the hint while audio starts, so it can go now; left set, it would override the
    // driver choice of later audio starts.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return started;
}

bool AudioDevice::StartDriver(const Options& options, std::string& error)
{
    // SDL counts these starts, so each success needs one matching quit: on the unheard path, after
    // a mixer failure, or in CloseMixer.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    m_DriverName = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    if (m_DriverName == kUnheardDriver && !options.mixUnheard)
    {
        // Without a listener a mixer would only cost a thread, the samples it is fed, and a wait at exit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return true;
    }
    if (OpenMixer(options, error))
        return true;
    // Audio must be fully down before the fallback is tried, since a second start on a running
    // subsystem would keep the driver that just failed.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_DriverName.clear();
    return false;
}

bool AudioDevice::OpenMixer(const Options& options, std::string& error)
{
    m_Mixer = MixerLibrary::Shared().Get(error);
    if (!m_Mixer)
        return false;
    const MixerLibrary& mixer = *m_Mixer;
    if (mixer.Mix_OpenAudioDevice(options.frequency, AUDIO_F32SYS, options.channels, options.chunkSize,
                                  nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    mixer.Mix_Init(MIX_INIT_OGG);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The device may refuse the requested layout, so the real one is read back. If 48000 Hz was
    // asked for and 44100 opened, clips are converted to 44100.
    mixer.Mix_QuerySpec(&frequency, &format, &channels);
    m_Frequency = frequency;
    m_Channels = channels;
    m_Format = format;
    // One token slot per mixer channel; FindFreeChannel relies on this size as the channel count.
    m_ChannelTokens.assign(std::size_t(mixer.Mix_AllocateChannels(kInitialChannels)), 0);
    m_Open = true;
    return true;
}

void AudioDevice::CloseMixer()
{
    // A device that is only timed has already released SDL audio, so quitting again here would
    // unbalance the count.
    if (!m_Open)
        return;
    m_Mixer->Mix_HaltChannel(-1);
    m_Mixer->Mix_CloseAudio();
    m_Mixer->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Open = false;
}

int AudioDevice::BytesPerFrame() const
{
    // For 32-bit stereo output this is 32 / 8 * 2 = 8 bytes.
    return int(SDL_AUDIO_BITSIZE(m_Format) / 8) * m_Channels;
}

double AudioDevice::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Epoch).count();
}

AudioPlayback AudioDevice::Start(Mix_Chunk* chunk, double seconds, bool loop, float volume)
{
    AudioPlayback playback;
    playback.loop = loop;
    if (!m_Open)
    {
        playback.token = m_NextToken++;
        // A 2.5 second sound started at 10.0 ends at 12.5; a looped one never reaches its end
        // time.
        playback.silentEnd = loop ? std::numeric_limits<double>::infinity() : Now() + seconds;
        return playback;
    }
    int channel = chunk ? FindFreeChannel() : -1;
    // A null chunk or a full mixer returns the default handle, whose token 0 reads as not playing.
    if (channel < 0)
        return playback;
    // Volume goes on before the first sample is mixed, so a quiet sound never starts loud.
    m_Mixer->Mix_Volume(channel, MixerVolume(volume));
    // The last argument counts extra repeats: -1 loops forever, 0 plays once.
    if (m_Mixer->Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    {
        RK_LOG_WARN("Audio: could not start a sound ({})", Mix_GetError());
        return playback;
    }
    playback.channel = channel;
    playback.token = m_NextToken++;
    // Taking over the slot makes the handle of the channel's previous sound stale.
    m_ChannelTokens[std::size_t(channel)] = playback.token;
    return playback;
}

int AudioDevice::FindFreeChannel()
{
    for (;;)
    {
        int count = int(m_ChannelTokens.size());
        for (int channel = 0; channel < count; ++channel)
            if (!m_Mixer->Mix_Playing(channel))
                return channel;
        // Doubles from 32 through 64 and 128 to 256, then reports no growth, which ends the
        // search.
        int grown =
            count < kMaxChannels ? m_Mixer->Mix_AllocateChannels(std::min(count * 2, kMaxChannels)) : count;
        if (grown <= count)
        {
            RK_LOG_DEBUG("Audio: all {} channels busy, sound dropped", count);
            return -1;
        }
        m_ChannelTokens.resize(std::size_t(grown), 0);
    }
}

bool AudioDevice::OwnsChannel(const AudioPlayback& playback) const
{
    // If token 5 played on channel 3 and token 9 took it over, the handle with 5 no longer
    // matches. Timed playbacks have channel -1 and own nothing.
    return playback.channel >= 0 && std::size_t(playback.channel) < m_ChannelTokens.size() &&
           m_ChannelTokens[std::size_t(playback.channel)] == playback.token;
}

bool AudioDevice::IsPlaying(const AudioPlayback& playback) const
{
    if (playback.token == 0)
        return false;
    if (playback.channel < 0)
        return Now() < playback.silentEnd;
    // The token stays in its slot after the sound ends, so ownership alone does not prove it is
    // still sounding.
    return m_Open && OwnsChannel(playback) && m_Mixer->Mix_Playing(playback.channel);
}

void AudioDevice::SetVolume(const AudioPlayback& playback, float volume)
{
    if (m_Open && OwnsChannel(playback))
        m_Mixer->Mix_Volume(playback.channel, MixerVolume(volume));
}

void AudioDevice::Halt(const AudioPlayback& playback)
{
    if (m_Open && OwnsChannel(playback))
        m_Mixer->Mix_HaltChannel(playback.channel);
}

} // namespace rk
