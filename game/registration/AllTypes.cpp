/*
 * Runs the registration function of one module after another, with no conditions and no results to
 * check. Engine modules come first, then the SDK groups, then the game's own types. A new module
 * needs its own call in RegisterAllTypes to be included.
 */
#include "game/registration/AllTypes.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameCoreTypes.h"
#include "game/gameplay/GameplayCameraTypes.h"
#include "game/gameplay/GameplayCoreTypes.h"
#include "game/gameplay/GameplayWorldTypes.h"
#include "game/screens/GameScreenTypes.h"
#include "sdk/ads/AdAdapterShellTypes.h"
#include "sdk/ads/AdsScreensTypes.h"
#include "sdk/ads/MAXMediationTypes.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/core/SdkPoolTypes.h"
#include "sdk/debug/SdkDebugTypes.h"
#include "sdk/remote/SdkRemoteTypes.h"
#include "sdk/ui/SdkUiTypes.h"
#include "sdk/util/SdkUtilTypes.h"

void RegisterAllTypes()
{
    rk::RegisterSceneTypes();
    rk::RegisterRenderTypes();
    rk::RegisterPhysicsTypes();
    rk::RegisterAnimTypes();
    rk::RegisterCameraTypes();
    rk::RegisterAudioTypes();
    // The game's sounds go in directly after the engine's audio types, ahead of the remaining
    // engine, SDK and game calls.
    GameSounds::Register();
    rk::RegisterUiTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterSdkPoolTypes();
    QuorvelSDKSlim::RegisterSdkUtilTypes();
    QuorvelSDKSlim::RegisterSdkDebugTypes();
    QuorvelSDKSlim::RegisterSdkRemoteTypes();
    QuorvelSDKSlim::RegisterSdkUiTypes();
    QuorvelSDKSlim::RegisterAdsScreensTypes();
    QuorvelSDKSlim::RegisterAdAdapterShellTypes();
    QuorvelSDKSlim::RegisterMAXMediationTypes();
    // From here on come the game's own types; this first call sits in the SDK namespace, the later
    // ones are global.
    QuorvelSDKSlim::RegisterGameCoreTypes();
    RegisterGameplayCoreTypes();
    RegisterGameplayWorldTypes();
    RegisterGameplayCameraTypes();
    RegisterGameScreenTypes();
}
