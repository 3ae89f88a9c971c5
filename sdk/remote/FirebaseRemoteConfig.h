#pragma once
// The game's remote configuration; it adds nothing to the SDK's.

#include "sdk/remote/FirebaseRemoteConfigBase.h"

namespace QuorvelSDKSlim
{

// The remote values the remote-settings manager holds.
class FirebaseRemoteConfig : public FirebaseRemoteConfigBase
{
};

} // namespace QuorvelSDKSlim
