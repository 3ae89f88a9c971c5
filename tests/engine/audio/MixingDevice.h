#pragma once
// The audio device the tests listen to: a running mixer even on the "dummy" driver the tests use.

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace rk::test
{

// The device, opened with a mixer that runs although nobody hears it; hold it before anything else
// acquires the device, since later options are ignored.
std::shared_ptr<AudioDevice> AcquireMixingDevice();

} // namespace rk::test
