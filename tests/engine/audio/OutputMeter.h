#pragma once
// Listens to what the mixer actually sends to the driver, to tell sound from silence.

#include <atomic>
#include <cstdint>
#include <functional>

namespace rk::test
{

// Tracks the loudest output sample since the last Reset (the mixer calls it from its own thread).
class OutputMeter
{
public:
    // Hooks the meter after the mixer's final mix.
    OutputMeter();
    // Unhooks it.
    ~OutputMeter();
    OutputMeter(const OutputMeter&) = delete;
    OutputMeter& operator=(const OutputMeter&) = delete;

    // Forgets the loudest sample and counts mixed buffers from zero.
    void Reset();
    // Loudest absolute sample seen since Reset.
    float Peak() const { return m_Peak.load(); }
    // Waits until the mixer produced `buffers` more buffers (so Peak covers them); false on time-out.
    bool WaitForBuffers(int buffers) const;

private:
    static void OnMix(void* self, unsigned char* stream, int length);

    std::uint16_t m_Format = 0;
    std::atomic<float> m_Peak{0.0f};
    std::atomic<int> m_Buffers{0};
};

// Polls `condition` for up to `seconds`; returns whether it became true.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 5.0);

} // namespace rk::test
