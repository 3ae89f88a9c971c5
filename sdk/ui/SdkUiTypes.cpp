#include "sdk/ui/SdkUiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreensRefs.h"

namespace QuorvelSDKSlim
{

void RegisterSdkUiTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<MenuManagerV1::MenuManager>("MenuManager");
    registry.RegisterComponent<MenuManagerV1::MenuScreensRefs>("MenuScreensRefs");
}

} // namespace QuorvelSDKSlim
