#pragma once
// The game's menu manager; the SDK's does everything this game needs.

#include "sdk/ui/MenuManagerBase.h"

namespace QuorvelSDKSlim::MenuManagerV1
{

// The menu manager the scene carries; reached as MenuManager::Instance().
class MenuManager final : public MenuManagerBase
{
};

} // namespace QuorvelSDKSlim::MenuManagerV1
