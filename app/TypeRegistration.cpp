/*
 * Registers the types of the scene engine, the SDK core, the SDK utilities and the game in turn.
 */
#include "app/TypeRegistration.h"

#include "engine/scene/RegisterSceneTypes.h"
#include "game/core/GameCoreTypes.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/util/SdkUtilTypes.h"

void RegisterAllTypes()
{
    rk::RegisterSceneTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterSdkUtilTypes();
    QuorvelSDKSlim::RegisterGameCoreTypes();
}
