/*
 * Enters the SDK's interface classes in the shared type registry, each under a name string. One
 * function does it all in a single pass: twenty components, then one asset type.
 */
#include "sdk/ui/SdkUiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ui/AnchorMover.h"
#include "sdk/ui/CoinLerpAnim.h"
#include "sdk/ui/CoinUpdater.h"
#include "sdk/ui/ExtendedButton.h"
#include "sdk/ui/ImageToggle.h"
#include "sdk/ui/InteractionManager.h"
#include "sdk/ui/Loader.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreensRefs.h"
#include "sdk/ui/Mover.h"
#include "sdk/ui/RateUsPopUp.h"
#include "sdk/ui/RateUsPopupSchema.h"
#include "sdk/ui/Rotator.h"
#include "sdk/ui/Scaler.h"
#include "sdk/ui/SimpleRotator.h"
#include "sdk/ui/SimpleRotatorV2.h"
#include "sdk/ui/SplashScreenManager.h"
#include "sdk/ui/TextBlinker.h"
#include "sdk/ui/ToggleButton.h"

namespace QuorvelSDKSlim
{

// A new interface component needs its include above and a line here. The strings carry no
// namespace, so a class keeps its entry name if it moves to another namespace, and no two entries
// here share a string.
void RegisterSdkUiTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<MenuManagerV1::MenuManager>("MenuManager");
    registry.RegisterComponent<MenuManagerV1::MenuScreensRefs>("MenuScreensRefs");
    registry.RegisterComponent<ExtendedButton>("ExtendedButton");
    registry.RegisterComponent<ImageToggle>("ImageToggle");
    registry.RegisterComponent<UI::ToggleButton>("ToggleButton");
    registry.RegisterComponent<SplashScreenManager>("SplashScreenManager");
    // The leading :: picks the Loader declared at global scope, as with SimpleRotatorV2 below.
    registry.RegisterComponent<::Loader>("Loader");
    // CoinGroup, like SpriteLerpAnim below, has no include of its own here; its declaration
    // arrives through another header in the list.
    registry.RegisterComponent<UI::CoinGroup>("CoinGroup");
    registry.RegisterComponent<UI::CoinUpdater>("CoinUpdater");
    registry.RegisterComponent<Animation::SpriteLerpAnim>("SpriteLerpAnim");
    registry.RegisterComponent<Animation::CoinLerpAnim>("CoinLerpAnim");
    registry.RegisterComponent<Mover>("Mover");
    registry.RegisterComponent<AnchorMover>("AnchorMover");
    registry.RegisterComponent<Rotator>("Rotator");
    registry.RegisterComponent<Scaler>("Scaler");
    registry.RegisterComponent<TextBlinker>("TextBlinker");
    registry.RegisterComponent<SimpleRotator>("SimpleRotator");
    registry.RegisterComponent<::SimpleRotatorV2>("SimpleRotatorV2");
    registry.RegisterComponent<RateUsPopUp>("RateUsPopUp");
    registry.RegisterComponent<InteractionManager>("InteractionManager");
    // The schema is plain data that RateUsPopUp holds through AssetRef and does not derive from
    // rk::Component, so it is registered as an asset.
    registry.RegisterAsset<RateUsPopupSchema>("RateUsPopupSchema");
}

} // namespace QuorvelSDKSlim
