/*
 * Records named attribution events and hands a fixed organic-install text to a listener. InitSDK
 * has to run before StartSDK for the listener to be told, since StartSDK calls whichever listener
 * is stored at that moment.
 */
#include "services/analytics/AttributionService.h"

#include "engine/log/Log.h"

namespace services
{

AttributionService::AttributionService(const AnalyticsServiceConfig& config)
    : RecordingService("attribution", config)
{
}

void AttributionService::InitSDK(const std::string& devKey, AttributionListener* listener)
{
    m_DevKey = devKey;
    m_Listener = listener;
    if (devKey.empty() && IsDevelopmentBuild())
        RK_LOG_WARN("analytics: the attribution service has no developer key; a real one would send nothing");
}

void AttributionService::StartSDK()
{
    m_Started = true;
    // Runs inside StartSDK, after m_Started is set, so IsStarted already answers true in the
    // callback.
    if (m_Listener)
        m_Listener->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
}

void AttributionService::SendEvent(const std::string& name, const AnalyticsStrings& values)
{
    Record({{"kind", "event"}, {"name", name}, {"values", ToJson(values)}});
}

AnalyticsStrings AttributionService::ConversionDataToDictionary(const std::string& callbackText)
{
    // With exceptions off, malformed text parses to a discarded value, which is_object rejects.
    const nlohmann::json object = nlohmann::json::parse(callbackText, nullptr, false);
    AnalyticsStrings fields;
    if (!object.is_object())
        return fields;
    // dump would keep a string's quotes, so strings are taken directly; the number 5 becomes the
    // text 5.
    for (const auto& [key, value] : object.items())
        fields.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return fields;
}

} // namespace services
