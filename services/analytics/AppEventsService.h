#pragma once
// The app-events service: named app events with a parameter dictionary, app activation and user
// properties.

#include "services/analytics/RecordingService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services
{

// Records to "app-events.jsonl".
class AppEventsService : public RecordingService
{
public:
    explicit AppEventsService(const AnalyticsServiceConfig& config);

    // Whether Init has completed.
    bool IsInitialized() const { return m_Initialized; }
    // Initialises the service; `onInitComplete` (when set) runs once it is ready, before Init returns.
    void Init(const std::function<void()>& onInitComplete);
    // Reports that the app was activated (launched or brought back).
    void ActivateApp();
    // Logs app event `name` with `params` in their order; `valueToSum` is added only when given.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsParams& params);
    // Sets the id the following user properties belong to.
    void SetUserID(const std::string& userId);
    // Sends the user's properties (the whole set, in order).
    void UpdateUserProperties(const AnalyticsStrings& properties);
    // The application ids configured for the service, in order.
    const std::vector<std::string>& AppIds() const { return m_AppIds; }
    // Sets the configured application ids.
    void SetAppIds(std::vector<std::string> appIds) { m_AppIds = std::move(appIds); }

private:
    bool m_Initialized = false;
    std::string m_UserId;
    std::vector<std::string> m_AppIds;
};

} // namespace services
