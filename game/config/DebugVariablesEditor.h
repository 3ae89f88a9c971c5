#pragma once
// The game's debug group; it adds nothing to the SDK's.

#include "sdk/core/DebugVariablesEditorBase.h"

// Developer features of the game.
class DebugVariablesEditor final : public QuorvelSDKSlim::DebugVariablesEditorBase
{
};
