/*
 * Enters the developer components in the type registry. Each goes in under its bare class name,
 * without the Debugging namespace, and a new developer component needs its own line here before
 * the registry knows it.
 */
#include "sdk/debug/SdkDebugTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/debug/FPSManager.h"
#include "sdk/debug/Fps.h"
#include "sdk/debug/GameLoopDebugButton.h"
#include "sdk/debug/GameLoopDebugButtonManager.h"
#include "sdk/debug/TestingButtons.h"

namespace QuorvelSDKSlim
{

void RegisterSdkDebugTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<Debugging::GameLoopDebugButton>("GameLoopDebugButton");
    registry.RegisterComponent<Debugging::GameLoopDebugButtonManager>("GameLoopDebugButtonManager");
    registry.RegisterComponent<Debugging::FPSManager>("FPSManager");
    registry.RegisterComponent<Debugging::Fps>("Fps");
    registry.RegisterComponent<Debugging::TestingButtons>("TestingButtons");
}

} // namespace QuorvelSDKSlim
