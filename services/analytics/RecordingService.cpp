#include "services/analytics/RecordingService.h"

#include "engine/log/Log.h"

namespace services
{

RecordingService::RecordingService(std::string service, const AnalyticsServiceConfig& config)
    : m_Outbox(std::move(service), config.folder), m_DevelopmentBuild(config.developmentBuild)
{
    if (config.endpoint.empty() || m_Outbox.File().empty())
        return;
#ifdef __EMSCRIPTEN__
    // The uploader ships from its own thread, which the page has none of: the events stay in the outbox.
    RK_LOG_INFO("analytics {}: uploads are not started in the browser build; events stay in the outbox",
                m_Outbox.Service());
#else
    m_Uploader = std::make_unique<OutboxUploader>(m_Outbox.Service(), m_Outbox.File(), config.endpoint,
                                                  config.table, config.upload);
#endif
}

RecordingService::~RecordingService() = default;

std::string RecordingService::Record(nlohmann::ordered_json event)
{
    return m_Outbox.Record(std::move(event));
}

void RecordingService::RequestUpload()
{
    if (m_Uploader)
        m_Uploader->RequestUpload();
}

nlohmann::ordered_json RecordingService::ToJson(const AnalyticsParams& params)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A named pair, not a structured binding: the web build's compiler cannot capture a binding.
    for (const auto& param : params)
        std::visit([&object, &param](const auto& v) { object[param.first] = v; }, param.second);
    return object;
}

nlohmann::ordered_json RecordingService::ToJson(const AnalyticsStrings& strings)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : strings)
        object[key] = value;
    return object;
}

} // namespace services
