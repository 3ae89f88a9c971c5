#pragma once
// The SDK's view of the game's configuration asset.

#include "sdk/ads/AdsMediation.h"

namespace QuorvelSDKSlim
{

class DebugVariablesEditorBase;
class InputVariablesEditorBase;

// The groups of the configuration the SDK itself reads; the game's GameConfig derives from it.
class GameConfigBase
{
public:
    // The advertising switches and the dummy-ads mode; empty until the asset fills it.
    QuorvelSDKSlim::AdsMediation AdsMediation;

    // How the SDK reaches the game's loaded configuration (installed by the game's type registration).
    using Loader = GameConfigBase* (*)();

    // The game's configuration is held through this base.
    virtual ~GameConfigBase() = default;

    // The debug group.
    virtual DebugVariablesEditorBase& DebugGroup() = 0;
    // The input group.
    virtual InputVariablesEditorBase& InputGroup() = 0;

    // The loaded configuration, or none when the game installed no loader or has no asset.
    static GameConfigBase* Loaded() { return s_Loader ? s_Loader() : nullptr; }
    // Installs the game's way to its configuration asset.
    static void SetLoader(Loader i_Loader) { s_Loader = i_Loader; }

private:
    // The installed way to the configuration.
    static inline Loader s_Loader = nullptr;
};

} // namespace QuorvelSDKSlim
