/*
 * Records named events with their parameters.
 */
#include "services/analytics/EventReportService.h"

namespace services
{

EventReportService::EventReportService(const AnalyticsServiceConfig& config)
    : RecordingService("event-report", config)
{
}

void EventReportService::ReportEvent(const std::string& name, const AnalyticsParams& params)
{
    Record({{"kind", "event"}, {"name", name}, {"params", ToJson(params)}});
}

void EventReportService::SendEventsBuffer()
{
    // The flush is recorded before the upload is requested, so its record precedes the request.
    Record({{"kind", "flush"}});
    RequestUpload();
}

} // namespace services
