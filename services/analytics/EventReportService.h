#pragma once
// The event-report service: named events with a parameter dictionary, buffered until sent.

#include "services/analytics/RecordingService.h"

#include <string>

namespace services
{

// Records to "event-report.jsonl".
class EventReportService : public RecordingService
{
public:
    explicit EventReportService(const AnalyticsServiceConfig& config);

    // Reports event `name` with `params` in their order.
    void ReportEvent(const std::string& name, const AnalyticsParams& params);
    // Sends the buffered events now (asks the uploader to ship at once).
    void SendEventsBuffer();
};

} // namespace services
