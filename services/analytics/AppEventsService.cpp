/*
 * Turns each call into one JSON record, tagged by its kind, and hands it to the base class's
 * Record.
 */
#include "services/analytics/AppEventsService.h"

namespace services
{

AppEventsService::AppEventsService(const AnalyticsServiceConfig& config)
    : RecordingService("app-events", config)
{
}

void AppEventsService::Init(const std::function<void()>& onInitComplete)
{
    // Set before the callback, so code run from it already sees IsInitialized() as true.
    m_Initialized = true;
    if (onInitComplete)
        onInitComplete();
}

void AppEventsService::ActivateApp()
{
    Record({{"kind", "activate"}});
}

void AppEventsService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const AnalyticsParams& params)
{
    nlohmann::ordered_json event = {{"kind", "event"}, {"name", name}, {"params", ToJson(params)}};
    // Tested for presence, not value: a given 0 is still written.
    if (valueToSum)
        event["value_to_sum"] = *valueToSum;
    Record(std::move(event));
}

void AppEventsService::SetUserID(const std::string& userId)
{
    m_UserId = userId;
    Record({{"kind", "user_id"}, {"user_id", userId}});
}

void AppEventsService::UpdateUserProperties(const AnalyticsStrings& properties)
{
    // Carries the id last set, so SetUserID comes first; until then the id is empty.
    Record({{"kind", "user_properties"}, {"user_id", m_UserId}, {"properties", ToJson(properties)}});
}

} // namespace services
