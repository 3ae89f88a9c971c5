/*
 * Builds the four services from one shared config and holds the current hub in a function-local
 * static, created on first use.
 */
#include "services/analytics/AnalyticsServiceHub.h"

namespace services
{

namespace
{

std::unique_ptr<AnalyticsServiceHub>& InstalledHub()
{
    static std::unique_ptr<AnalyticsServiceHub> hub;
    return hub;
}

} // namespace

AnalyticsServiceHub::AnalyticsServiceHub(const AnalyticsServiceConfig& config)
    : m_Config(config), m_DesignEvents(config), m_AppEvents(config), m_Attribution(config),
      m_EventReport(config)
{
}

void AnalyticsServiceHub::Install(std::unique_ptr<AnalyticsServiceHub> hub)
{
    InstalledHub() = std::move(hub);
}

AnalyticsServiceHub& AnalyticsServiceHub::Current()
{
    auto& hub = InstalledHub();
    // Also reached after Install was given null, so a reference from an earlier Current() must not
    // be kept across Install.
    if (!hub)
        hub = std::make_unique<AnalyticsServiceHub>(AnalyticsServiceConfig{});
    return *hub;
}

} // namespace services
