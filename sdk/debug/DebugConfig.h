#pragma once
// The developer aids' way to the debug group of the game configuration.

namespace QuorvelSDKSlim
{
class DebugVariablesEditorBase;
}

namespace QuorvelSDKSlim::Debugging
{

// Reaches the debug flags the aids obey.
class DebugConfig
{
public:
    // The configuration's debug group, or null when the game has no configuration.
    static DebugVariablesEditorBase* Group();
};

} // namespace QuorvelSDKSlim::Debugging
