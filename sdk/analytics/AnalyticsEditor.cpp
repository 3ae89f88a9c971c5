/*
 * Gives the settings object access to the analytics manager held by Managers and lets it switch
 * single services off. The manager is looked up on each call, so nothing is cached here, and a
 * missing holder gives null or no effect.
 */
#include "sdk/analytics/AnalyticsEditor.h"

#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/Managers.h"

namespace QuorvelSDKSlim
{

namespace
{
// Changes only the flag word in memory: the one bit is removed and the other services keep theirs.
void ClearServiceFlag(eAnalyticsServices i_Flag)
{
    if (Managers* managers = Managers::Instance(); managers && managers->Analytics)
        managers->Analytics->AnalyticsServices = WithoutFlag(managers->Analytics->AnalyticsServices, i_Flag);
}
} // namespace

AnalyticsManagerBase* AnalyticsEditor::AnalyticsManager() const
{
    Managers* managers = Managers::Instance();
    return managers ? managers->Analytics.Get() : nullptr;
}

void AnalyticsEditor::SetAnalyticsManager(AnalyticsManagerBase* i_Manager) const
{
    if (Managers* managers = Managers::Instance())
        managers->Analytics = i_Manager;
}

void AnalyticsEditor::DeleteFirebaseAnalyticsPlugins() const
{
    ClearServiceFlag(eAnalyticsServices::Firebase);
}

void AnalyticsEditor::DeleteGoogleAnalyticsPlugins() const
{
    ClearServiceFlag(eAnalyticsServices::GoogleAnalytics);
}

void AnalyticsEditor::DeleteFacebookAnalyticsPlugins() const
{
    ClearServiceFlag(eAnalyticsServices::Facebook);
}

} // namespace QuorvelSDKSlim
