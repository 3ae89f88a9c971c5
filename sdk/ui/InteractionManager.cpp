/*
 * Forwards calls and the chosen look to the rate-us popup; without a popup it does nothing or
 * returns an empty list.
 */
#include "sdk/ui/InteractionManager.h"

namespace QuorvelSDKSlim
{

void InteractionManager::ShowRateUsPopup()
{
    if (RateUsPopup)
        RateUsPopup->ShowRateUs();
}

void InteractionManager::CloseRateUsPopup()
{
    if (RateUsPopup)
        RateUsPopup->CloseRateUs();
}

std::vector<rk::AssetRef<RateUsPopupSchema>> InteractionManager::getSchemas() const
{
    return RateUsPopup ? RateUsPopup->Schemas : std::vector<rk::AssetRef<RateUsPopupSchema>>();
}

void InteractionManager::onSelectedSchema()
{
    // The popup paints from its own SelectedSchema.
    if (RateUsPopup)
        RateUsPopup->SelectedSchema = SelectedSchema;
}

} // namespace QuorvelSDKSlim
