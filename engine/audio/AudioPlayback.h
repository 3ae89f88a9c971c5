#pragma once
// A handle to one sound started on the mixer, owned by the voice that started it.

#include <cstdint>

namespace rk
{

// Identifies one playback; stays valid (and reads as finished) after its mixer channel is reused.
struct AudioPlayback
{
    // Mixer channel, or -1 when the device is silent.
    int channel = -1;
    // Unique number of this playback; a channel reused by another playback carries a new one.
    std::uint64_t token = 0;
    // For a silent device: the time (device clock, seconds) at which the sound would end.
    double silentEnd = 0.0;
    // Whether the sound repeats until halted.
    bool loop = false;
};

} // namespace rk
