/*
 * Reaches the debug flags through the loaded configuration, asked for again on each call.
 */
#include "sdk/debug/DebugConfig.h"

#include "sdk/core/GameConfigBase.h"

namespace QuorvelSDKSlim::Debugging
{

DebugVariablesEditorBase* DebugConfig::Group()
{
    GameConfigBase* config = GameConfigBase::Loaded();
    return config ? &config->DebugGroup() : nullptr;
}

} // namespace QuorvelSDKSlim::Debugging
