/*
 * Acquires the shared audio device with unheard mixing switched on.
 */
#include "MixingDevice.h"

namespace rk::test
{

std::shared_ptr<AudioDevice> AcquireMixingDevice()
{
    AudioDevice::Options options;
    options.mixUnheard = true;
    return AudioDevice::Acquire(options);
}

} // namespace rk::test
