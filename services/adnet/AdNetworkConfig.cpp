/*
 * Turns a JSON document into network settings, starting from the defaults and overwriting the
 * fields that are present. LoadFile reads the text and passes it to Parse, which hands the parsed
 * document to a ConfigReader that walks it group by group. The first unknown key, wrong type or
 * value out of range ends the read with an AdNetworkConfigError naming source and field, so a
 * caller never receives a half-read configuration.
 */
#include "services/adnet/AdNetworkConfig.h"

#include "services/adnet/AdNetworkConfigError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace services
{

namespace
{

using nlohmann::json;

// Reads one document and checks each value as it takes it, so the first fault names its field.
class ConfigReader
{
public:
    explicit ConfigReader(std::string source) : m_Source(std::move(source)) {}

    AdNetworkConfig Read(const json& document) const
    {
        // Comes first because the key lookups below expect an object. An empty field name stands
        // for the document as a whole.
        RequireObject(document, "");
        AdNetworkConfig config;
        RejectUnknown(document, "", {"init_latency", "seed", "banner", "interstitial", "rewarded"});
        ReadSeconds(document, "init_latency", "init_latency", config.initLatency);
        // Without a seed the optional stays empty, and the network falls back to the one given to
        // its constructor.
        if (document.contains("seed"))
            config.seed = ReadSeed(document["seed"]);
        ReadFormat(document, AdFormat::Banner, config.banner);
        ReadFormat(document, AdFormat::Interstitial, config.interstitial);
        ReadFormat(document, AdFormat::Rewarded, config.rewarded);
        return config;
    }

    // Public so that Parse can report syntax errors under the same source name.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw AdNetworkConfigError(m_Source, field, problem);
    }

private:
    // A missing group or field keeps its default: {"rewarded": {"fill": 0.5}} leaves the latency
    // at 1.5 and the duration at 5.
    void ReadFormat(const json& document, AdFormat format, AdFormatSettings& settings) const
    {
        const std::string name(AdFormatName(format));
        if (!document.contains(name))
            return;
        const json& group = document[name];
        RequireObject(group, name);
        const bool fullScreen = format != AdFormat::Banner;
        // Each format accepts only the timing it uses, so "refresh" under "interstitial" is
        // refused as interstitial.refresh.
        RejectUnknown(group, name, {"latency", "fill", fullScreen ? "duration" : "refresh"});
        ReadSeconds(group, "latency", name + ".latency", settings.latency);
        ReadFill(group, name + ".fill", settings.fill);
        if (fullScreen)
            ReadPositiveSeconds(group, "duration", name + ".duration", settings.duration);
        else
            ReadPositiveSeconds(group, "refresh", name + ".refresh", settings.refresh);
    }

    void RequireObject(const json& value, const std::string& field) const
    {
        if (!value.is_object())
            Fail(field, "must be a JSON object");
    }

    // A typo in a key would otherwise leave the default in force without a word.
    void RejectUnknown(const json& group, const std::string& prefix,
                       std::initializer_list<const char*> known) const
    {
        for (const auto& [key, value] : group.items())
        {
            bool isKnown = false;
            for (const char* name : known)
                isKnown = isKnown || key == name;
            if (!isKnown)
                Fail(prefix.empty() ? key : prefix + "." + key, "unknown field");
        }
    }

    // The key must be present, since operator[] on a const json object does not handle a missing
    // one; callers check with contains. Whole numbers are accepted too, so 2 reads as 2.0.
    double Number(const json& group, const char* key, const std::string& field) const
    {
        const json& value = group[key];
        if (!value.is_number())
            Fail(field, "must be a number");
        const double number = value.get<double>();
        // NaN has to stop here: the callers' range checks are comparisons, which are false for it.
        if (!std::isfinite(number))
            Fail(field, "must be a finite number");
        return number;
    }

    // Zero is allowed and makes the answer due without delay.
    void ReadSeconds(const json& group, const char* key, const std::string& field, double& out) const
    {
        if (!group.contains(key))
            return;
        out = Number(group, key, field);
        if (out < 0.0)
            Fail(field, "must be 0 seconds or more, got " + Text(out));
    }

    // Zero is refused because a banner with latency, fill and refresh all 0 would reschedule
    // itself at the same instant and keep Tick looping forever.
    void ReadPositiveSeconds(const json& group, const char* key, const std::string& field, double& out) const
    {
        if (!group.contains(key))
            return;
        out = Number(group, key, field);
        if (out <= 0.0)
            Fail(field, "must be more than 0 seconds, got " + Text(out));
    }

    void ReadFill(const json& group, const std::string& field, double& out) const
    {
        if (!group.contains("fill"))
            return;
        out = Number(group, "fill", field);
        if (out < 0.0 || out > 1.0)
            Fail(field, "must be between 0 and 1, got " + Text(out));
    }

    std::uint32_t ReadSeed(const json& value) const
    {
        // The type is tested before the conversions. 3.0 counts as a float and is refused, as is
        // 4294967296. Unsigned values too large for long long turn negative and fail the second
        // test.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > std::numeric_limits<std::uint32_t>::max())
            Fail("seed", "must be a whole number from 0 to 4294967295");
        return value.get<std::uint32_t>();
    }

    // Stream formatting gives "1.5" where std::to_string would give "1.500000".
    static std::string Text(double number)
    {
        std::ostringstream out;
        out << number;
        return out.str();
    }

    std::string m_Source;
};

} // namespace

const AdFormatSettings& AdNetworkConfig::For(AdFormat format) const
{
    switch (format)
    {
    case AdFormat::Banner:
        return banner;
    case AdFormat::Interstitial:
        return interstitial;
    // Leaves the switch so that the function returns a reference on every path.
    case AdFormat::Rewarded:
        break;
    }
    return rewarded;
}

AdNetworkConfig AdNetworkConfig::Parse(const std::string& text, const std::string& source)
{
    // Built before parsing so that the catch block can use it to name the source.
    const ConfigReader reader(source);
    json document;
    try
    {
        document = json::parse(text);
    }
    catch (const json::parse_error& error)
    {
        reader.Fail("", std::string("does not parse as JSON (") + error.what() + ")");
    }
    return reader.Read(document);
}

AdNetworkConfig AdNetworkConfig::LoadFile(const std::filesystem::path& file)
{
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AdNetworkConfigError(file.string(), "", "cannot be read");
    std::ostringstream text;
    // An empty file yields empty text, which Parse then reports as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

} // namespace services
