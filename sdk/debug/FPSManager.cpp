/*
 * Polls the debug flag every frame to show or hide the toggle, while a click on the toggle flips
 * the counter's object.
 */
#include "sdk/debug/FPSManager.h"

#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/debug/DebugConfig.h"

namespace QuorvelSDKSlim::Debugging
{

void FPSManager::DescribeFields(rk::Fields<FPSManager>& f)
{
    f("ToggleButton", &FPSManager::ToggleButton)("FPSObject", &FPSManager::FPSObject);
}

void FPSManager::Awake()
{
    // The handler tests its Ref first, so a click arriving after this component is gone does
    // nothing.
    if (ToggleButton)
        ToggleButton->onClick.AddListener(
            [self = rk::Ref<FPSManager>(this)]
            {
                if (self)
                    self->ToggleCounter();
            });
}

void FPSManager::Update()
{
    const DebugVariablesEditorBase* debug = DebugConfig::Group();
    const bool allowed = debug && debug->ShowFPSCounter();
    if (ToggleButton)
        ToggleButton->gameObject()->SetActive(allowed);
    // Permission alone does not open the counter; it stays hidden until a click.
    if (!allowed && FPSObject)
        FPSObject->SetActive(false);
}

void FPSManager::ToggleCounter()
{
    if (FPSObject)
        FPSObject->SetActive(!FPSObject->activeSelf());
}

} // namespace QuorvelSDKSlim::Debugging
