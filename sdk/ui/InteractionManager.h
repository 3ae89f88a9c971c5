#pragma once
// The managers holder's entry to the player-facing prompts: the rate-us popup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "sdk/ui/RateUsPopUp.h"
#include "sdk/ui/RateUsPopupSchema.h"

#include <vector>

namespace QuorvelSDKSlim
{

// Holds the rate-us popup and forwards to it.
class InteractionManager : public rk::Component
{
public:
    // The popup (set in the scene).
    rk::Ref<RateUsPopUp> RateUsPopup;
    // The look chosen in the editor.
    rk::AssetRef<RateUsPopupSchema> SelectedSchema;

    // Shows the popup, if there is one.
    void ShowRateUsPopup();
    // Closes the popup, if there is one.
    void CloseRateUsPopup();
    // The popup's looks; empty without a popup.
    std::vector<rk::AssetRef<RateUsPopupSchema>> getSchemas() const;
    // Copies the chosen look to the popup.
    void onSelectedSchema();

    // The manager's serialised fields.
    static void DescribeFields(rk::Fields<InteractionManager>& f)
    {
        f("RateUsPopup", &InteractionManager::RateUsPopup)("SelectedSchema",
                                                           &InteractionManager::SelectedSchema);
    }
};

} // namespace QuorvelSDKSlim
