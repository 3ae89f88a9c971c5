#pragma once
// The callbacks an attribution service sends its conversion data to.

#include <string>

namespace services
{

// Receives the attribution service's conversion data, as texts of JSON objects.
class AttributionListener
{
public:
    virtual ~AttributionListener() = default;
    // The install's conversion data arrived.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    // The conversion data could not be had.
    virtual void onConversionDataFail(const std::string& error) = 0;
    // The attribution of an app opened through a link arrived.
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    // The attribution of an app opened through a link could not be had.
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

} // namespace services
