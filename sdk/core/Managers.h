#pragma once
// The game's managers holder; it adds nothing to the SDK's.

#include "sdk/core/ManagersBase.h"

namespace QuorvelSDKSlim
{

// The holder the scene carries; reached as Managers::Instance().
class Managers final : public ManagersBase
{
};

} // namespace QuorvelSDKSlim
