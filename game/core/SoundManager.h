#pragma once
// The game's sound manager; the SDK's does everything this game needs.

#include "sdk/core/SoundManagerBase.h"

namespace QuorvelSDKSlim
{

// The sound manager the scene carries; reached as SoundManager::Instance().
class SoundManager final : public SoundManagerV1::SoundManagerBase
{
};

} // namespace QuorvelSDKSlim
