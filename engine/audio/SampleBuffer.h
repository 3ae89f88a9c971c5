#pragma once
// Floating-point sound data held in memory, before it becomes a playable clip.

#include <cstddef>
#include <vector>

namespace rk
{

// A signal of interleaved float samples in [-1, 1] at a fixed rate (mono unless said otherwise).
struct SampleBuffer
{
    // Samples per second of each channel.
    int sampleRate = 44100;
    // Number of interleaved channels.
    int channels = 1;
    // The signal, channels interleaved frame by frame.
    std::vector<float> samples;

    // Number of frames (one sample of every channel).
    std::size_t FrameCount() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    // Length of the signal in seconds.
    double Duration() const { return sampleRate > 0 ? double(FrameCount()) / sampleRate : 0.0; }
};

} // namespace rk
