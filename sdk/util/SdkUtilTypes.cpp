/*
 * Enters the main-thread dispatcher in the engine's type registry under the name
 * "MainThreadDispatcher".
 */
#include "sdk/util/SdkUtilTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/util/MainThreadDispatcher.h"

namespace QuorvelSDKSlim
{

void RegisterSdkUtilTypes()
{
    rk::TypeRegistry::Instance().RegisterComponent<MainThreadDispatcher>("MainThreadDispatcher");
}

} // namespace QuorvelSDKSlim
