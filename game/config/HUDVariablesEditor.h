#pragma once
// The heads-up display group.

#include "sdk/ui/HUDVariablesEditorBase.h"

// Tuning of the game's heads-up display; it adds nothing to the SDK's.
class HUDVariablesEditor final : public QuorvelSDKSlim::HUDVariablesEditorBase
{
};
