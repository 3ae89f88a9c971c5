#include "sdk/ui/SdkUiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ui/Loader.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreensRefs.h"
#include "sdk/ui/SplashScreenManager.h"

namespace QuorvelSDKSlim
{

void RegisterSdkUiTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<MenuManagerV1::MenuManager>("MenuManager");
    registry.RegisterComponent<MenuManagerV1::MenuScreensRefs>("MenuScreensRefs");
    registry.RegisterComponent<SplashScreenManager>("SplashScreenManager");
    registry.RegisterComponent<::Loader>("Loader");
}

} // namespace QuorvelSDKSlim
