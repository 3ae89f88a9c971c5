#pragma once
// The four analytics services of one run, set up together and reached from the analytics manager.

#include "services/analytics/AnalyticsServiceConfig.h"
#include "services/analytics/AppEventsService.h"
#include "services/analytics/AttributionService.h"
#include "services/analytics/DesignEventService.h"
#include "services/analytics/EventReportService.h"

#include <memory>

namespace services
{

// Owns the design-event, app-events, attribution and event-report services. The program installs one
// (the game: in its data folder, with the uploads it was asked for); until then Current() makes one
// that keeps its records in memory.
class AnalyticsServiceHub
{
public:
    explicit AnalyticsServiceHub(const AnalyticsServiceConfig& config);

    DesignEventService& DesignEvents() { return m_DesignEvents; }
    AppEventsService& AppEvents() { return m_AppEvents; }
    AttributionService& Attribution() { return m_Attribution; }
    EventReportService& EventReport() { return m_EventReport; }
    // The settings the services were made with.
    const AnalyticsServiceConfig& Config() const { return m_Config; }

    // Makes `hub` the current one (null: none), destroying the previous one.
    static void Install(std::unique_ptr<AnalyticsServiceHub> hub);
    // The installed hub; one keeping its records in memory when none is installed.
    static AnalyticsServiceHub& Current();

private:
    AnalyticsServiceConfig m_Config;
    DesignEventService m_DesignEvents;
    AppEventsService m_AppEvents;
    AttributionService m_Attribution;
    EventReportService m_EventReport;
};

} // namespace services
