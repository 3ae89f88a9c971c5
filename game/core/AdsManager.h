#pragma once
// The game's ads manager; the SDK's does everything this game needs.

#include "sdk/ads/AdsManagerBase.h"

namespace QuorvelSDKSlim
{

// The ads manager the scene carries; reached as Managers::Instance()->Ads or AdsManager::Instance().
class AdsManager final : public AdsManagerBase
{
};

} // namespace QuorvelSDKSlim
