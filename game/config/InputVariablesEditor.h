#pragma once
// The game's input group; it adds nothing to the SDK's.

#include "sdk/core/InputVariablesEditorBase.h"

// Drag tuning of the game.
class InputVariablesEditor final : public QuorvelSDKSlim::InputVariablesEditorBase
{
};
