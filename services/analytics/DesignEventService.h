#pragma once
// The design-event service: design events with colon-separated ids, progression events, custom
// dimensions and exception reports.

#include "services/analytics/ProgressionStatus.h"
#include "services/analytics/RecordingService.h"

#include <optional>
#include <string>
#include <vector>

namespace services
{

// Records to "design.jsonl". In a development build, ids and dimensions such a service would refuse are
// still recorded, and the log says why they would be refused.
class DesignEventService : public RecordingService
{
public:
    explicit DesignEventService(const AnalyticsServiceConfig& config);

    // Sets the allowed values of custom dimension list `slot` (1, 2 or 3).
    void SetAvailableCustomDimensions(int slot, std::vector<std::string> values);
    // The allowed values of custom dimension list `slot`.
    const std::vector<std::string>& AvailableCustomDimensions(int slot) const;
    // Starts the service.
    void Initialize();
    // Whether Initialize ran.
    bool IsInitialized() const { return m_Initialized; }
    // How many exception reports the service sends in this run before it drops the rest.
    int MaxErrorCount() const { return m_MaxErrorCount; }
    // Sets the exception-report limit.
    void SetMaxErrorCount(int count) { m_MaxErrorCount = count; }

    // Adds a design event without a value.
    void AddDesignEvent(const std::string& eventId);
    // Adds a design event with a value.
    void AddDesignEvent(const std::string& eventId, float value);
    // Adds a progression event for the first progression level `progression01`.
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);
    // Sets custom dimension 01 for the events that follow.
    void SetCustomDimension01(const std::string& value);
    // Reports a caught exception; past the error-report limit the report is dropped with a warning.
    void LogException(const std::string& message, const std::string& stackTrace);

    // Why a design-event id would be refused (1 to 5 colon-separated parts of 1 to 32 characters from
    // letters, digits, space and -_.()!?), or nothing when it is fine.
    static std::optional<std::string> WhyIdIsRefused(const std::string& eventId);

private:
    // Records a design event with or without a value.
    void RecordDesignEvent(const std::string& eventId, const float* value);

    std::vector<std::string> m_CustomDimensions[3];
    bool m_Initialized = false;
    int m_MaxErrorCount = 10;
    // Exception reports recorded so far.
    int m_ErrorsReported = 0;
};

} // namespace services
