#pragma once
// The install-attribution service: named events with string values.

#include "services/analytics/AttributionListener.h"
#include "services/analytics/RecordingService.h"

#include <string>

namespace services
{

// Records to "attribution.jsonl".
class AttributionService : public RecordingService
{
public:
    explicit AttributionService(const AnalyticsServiceConfig& config);

    // Switches the service's own debug logging.
    void SetIsDebug(bool isDebug) { m_IsDebug = isDebug; }
    // Whether debug logging is on.
    bool IsDebug() const { return m_IsDebug; }
    // Sets the developer key and the listener of conversion data (may be null).
    void InitSDK(const std::string& devKey, AttributionListener* listener);
    // Starts the service; the listener gets this install's conversion data (an organic install).
    void StartSDK();
    // Whether StartSDK ran.
    bool IsStarted() const { return m_Started; }
    // Sends event `name` with `values` in their order.
    void SendEvent(const std::string& name, const AnalyticsStrings& values);

    // The fields of a callback text (a JSON object) as texts; non-text values are written as JSON;
    // a text that is not a JSON object gives no fields.
    static AnalyticsStrings ConversionDataToDictionary(const std::string& callbackText);

private:
    std::string m_DevKey;
    AttributionListener* m_Listener = nullptr;
    bool m_IsDebug = true;
    bool m_Started = false;
};

} // namespace services
