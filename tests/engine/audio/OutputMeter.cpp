/*
 * Measures the mixer's output through SDL_mixer's post-mix hook. OnMix runs on the audio thread
 * and updates an atomic peak and buffer count, while the test thread resets, waits and reads.
 */
#include "OutputMeter.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

namespace rk::test
{

OutputMeter::OutputMeter()
{
    int frequency = 0, channels = 0;
    Mix_QuerySpec(&frequency, &m_Format, &channels);
    // Hooked last, so the format is already known when the first buffer arrives.
    Mix_SetPostMix(&OutputMeter::OnMix, this);
}

OutputMeter::~OutputMeter()
{
    Mix_SetPostMix(nullptr, nullptr);
}

void OutputMeter::Reset()
{
    // The lock keeps a mix in progress from landing half before and half after the reset.
    SDL_LockAudio();
    m_Peak = 0.0f;
    m_Buffers = 0;
    SDL_UnlockAudio();
}

bool OutputMeter::WaitForBuffers(int buffers) const
{
    return WaitUntil([&] { return m_Buffers.load() >= buffers; });
}

void OutputMeter::OnMix(void* self, unsigned char* stream, int length)
{
    auto* meter = static_cast<OutputMeter*>(self);
    // Only native float and 16-bit samples are measured; another format still counts buffers but
    // leaves the peak alone.
    std::uint16_t format = meter->m_Format;
    float peak = meter->m_Peak.load();
    if (format == AUDIO_F32SYS)
    {
        for (int i = 0; i + 4 <= length; i += 4)
        {
            float sample;
            std::memcpy(&sample, stream + i, 4);
            peak = std::max(peak, std::abs(sample));
        }
    }
    else if (format == AUDIO_S16SYS)
    {
        for (int i = 0; i + 2 <= length; i += 2)
        {
            Sint16 sample;
            std::memcpy(&sample, stream + i, 2);
            peak = std::max(peak, std::abs(sample / 32768.0f));
        }
    }
    // Stored before the count goes up, so a waiter that sees the new count also sees this buffer's
    // peak.
    meter->m_Peak = peak;
    ++meter->m_Buffers;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds)
{
    Uint64 deadline = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (!condition())
    {
        if (SDL_GetTicks64() > deadline)
            return false;
        SDL_Delay(2);
    }
    return true;
}

} // namespace rk::test
