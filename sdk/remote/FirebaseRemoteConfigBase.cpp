/*
 * Keeps the remote values in the persistent store and merges fetched JSON into them. Waking
 * snapshots the values by key and, when the flush marker has changed, clears the stored ones.
 * Fetch asks the backend and passes the result to the main-thread dispatcher, whose job writes the
 * values and tells the caller whether anything changed. The snapshot and the merge walk the same
 * list of values.
 */
#include "sdk/remote/FirebaseRemoteConfigBase.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/util/MainThreadDispatcher.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace QuorvelSDKSlim
{

namespace
{

// Each reader takes exactly its own JSON type: a remote value of another type is not guessed at.
bool ReadRemote(const nlohmann::json& i_Json, std::string& o_Value)
{
    if (!i_Json.is_string())
        return false;
    o_Value = i_Json.get<std::string>();
    return true;
}

bool ReadRemote(const nlohmann::json& i_Json, int& o_Value)
{
    if (!i_Json.is_number_integer())
        return false;
    // Unsigned numbers are compared as unsigned, because a huge one read as signed could turn
    // negative and pass; 3000000000 is refused, being above 2147483647.
    if (i_Json.is_number_unsigned())
    {
        const auto value = i_Json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false;
        o_Value = static_cast<int>(value);
        return true;
    }
    const auto value = i_Json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    o_Value = static_cast<int>(value);
    return true;
}

bool ReadRemote(const nlohmann::json& i_Json, bool& o_Value)
{
    if (!i_Json.is_boolean())
        return false;
    o_Value = i_Json.get<bool>();
    return true;
}

// No shipped value is a float; a configuration that adds one takes any finite number.
[[maybe_unused]] bool ReadRemote(const nlohmann::json& i_Json, float& o_Value)
{
    if (!i_Json.is_number())
        return false;
    const double value = i_Json.get<double>();
    // The negated test also refuses NaN, which fails every comparison; 1e39 is refused as beyond
    // the float range.
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    o_Value = static_cast<float>(value);
    return true;
}

// Writes `i_Json` through `i_Value` when its type fits; returns whether the stored value changed.
template <class V>
bool WriteRemote(V& i_Value, const nlohmann::json& i_Json)
{
    // The getter's return type picks the ReadRemote overload, and so the JSON type accepted.
    decltype(i_Value.Value()) fetched{};
    if (!ReadRemote(i_Json, fetched))
    {
        RK_LOG_WARN("remote config: \"{}\" holds {}, which is not the value's type; ignored", i_Value.Key,
                    i_Json.type_name());
        return false;
    }
    // The comparison has to come before the write, which happens even for an equal value and so
    // stores what was only a default.
    const bool changed = i_Value.Value() != fetched;
    i_Value.SetValue(fetched);
    return changed;
}

} // namespace

// A value missing from this list is absent from the snapshot, and a fetch reports its key as
// unknown.
template <class Visitor>
void FirebaseRemoteConfigBase::ForEachValue(Visitor&& i_Visit)
{
    i_Visit(ConfigVersion);
    i_Visit(MaxContinueAmount);
    i_Visit(ABTestVersion);
    i_Visit(IsAdsEnabled);
    i_Visit(IsBannerEnabled);
    i_Visit(IsInterstitialEnabled);
    i_Visit(InterstitalSessionStartEnabled);
    i_Visit(InterstitialLevelCompleteCounter);
    i_Visit(InterstitialLevelFailedCounter);
    i_Visit(InterstitialMinLevel);
    i_Visit(IsRewardVideosEnabled);
    i_Visit(RewardVideoCoolDown);
    i_Visit(InterstitialCoolDown);
    i_Visit(IsTestSuiteEnabled);
    i_Visit(IsRateUsEnabled);
}

bool FirebaseRemoteConfigBase::IsInterstitialTimeBased() const
{
    return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}

bool FirebaseRemoteConfigBase::IsInterstitialOrRewardVideoDisabled() const
{
    // Not the opposite of IsInterstitialTimeBased: with cool-downs of 30 and 0 both return true.
    return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

void FirebaseRemoteConfigBase::OnWake()
{
    // The snapshot comes first because the flush takes the keys to delete from it.
    SetDefaults();
    flushDeviceConfigIfNeeded();
    RK_LOG_DEBUG("{}", DefaultsSummary());
}

void FirebaseRemoteConfigBase::SetDefaults()
{
    ForEachValue(
        [this](const auto& i_Value)
        {
            // A scene that gives two values one key keeps the first; the game goes on rather than stop.
            if (!ConfigDefaults.emplace(i_Value.Key, i_Value.Value()).second)
                RK_LOG_ERROR("remote config: the key \"{}\" is registered twice; the later value is skipped",
                             i_Value.Key);
        });
}

void FirebaseRemoteConfigBase::flushDeviceConfigIfNeeded()
{
    // An absent marker reads as "-1", so a FlushDeviceConfig of "-1" leaves a fresh store alone.
    if (rk::PlayerPrefs::GetString(k_FlushDeviceConfigKey, "-1") == FlushDeviceConfig)
        return;
    rk::PlayerPrefs::Batch batch;
    rk::PlayerPrefs::SetString(k_FlushDeviceConfigKey, FlushDeviceConfig);
    for (const auto& [key, value] : ConfigDefaults)
        rk::PlayerPrefs::DeleteKey(key);
    // The first snapshot may hold stored values. With the keys deleted, a second pass reads the
    // true defaults, but emplace keeps existing entries, so the map must be emptied first.
    ConfigDefaults.clear();
    SetDefaults();
}

std::string FirebaseRemoteConfigBase::DefaultsSummary() const
{
    std::string summary =
        "Firebase-RemoteConfig-DefaultValues (Vars: " + std::to_string(ConfigDefaults.size()) + "):\n";
    for (const auto& [key, value] : ConfigDefaults)
        summary += key + " = " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
    return summary;
}

bool FirebaseRemoteConfigBase::ApplyFetchedValues(const nlohmann::json& i_Values)
{
    bool changed = false;
    rk::PlayerPrefs::Batch batch;
    for (const auto& item : i_Values.items())
    {
        // Named copies rather than a structured binding: the web build's compiler cannot capture one.
        const std::string& key = item.key();
        const nlohmann::json& fetched = item.value();
        bool known = false;
        ForEachValue(
            [&](auto& i_Value)
            {
                if (i_Value.Key != key)
                    return;
                // Set before the type check, so a value of the wrong type is not also reported as
                // an unknown key.
                known = true;
                // WriteRemote stands left of the "or"; on the right it would be skipped once
                // something had changed.
                changed = WriteRemote(i_Value, fetched) || changed;
            });
        if (!known)
            RK_LOG_WARN("remote config: unknown key \"{}\" ignored", key);
    }
    return changed;
}

void FirebaseRemoteConfigBase::Fetch(std::function<FirebaseRemoteConfigUpdatedEvent> i_CompletionHandler)
{
    // Without a backend or a dispatcher the fetch ends here and the completion handler is not
    // called.
    if (!s_Backend)
        return;
    if (!MainThreadDispatcher::Exists())
    {
        RK_LOG_WARN("remote config: no main-thread dispatcher to receive the fetch; it is skipped");
        return;
    }
    // Lets the queued job find out whether this object still exists before it uses the captured
    // pointer.
    std::weak_ptr<const bool> alive = m_Alive;
    s_Backend->FetchAsync(
        [this, alive, handler = std::move(i_CompletionHandler)](const services::RemoteConfigResult& i_Result)
        {
            try
            {
                // The job takes its own copy of the result, since the callback's reference may be
                // gone when it runs.
                MainThreadDispatcher::Instance().Enqueue(
                    [this, alive, handler, i_Result]
                    {
                        if (!alive.expired())
                            OnFetchArrived(i_Result, handler);
                    });
            }
            catch (const std::runtime_error&)
            {
                // The world went away while the fetch ran: nobody is left to take the values.
            }
        });
}

void FirebaseRemoteConfigBase::OnFetchArrived(
    const services::RemoteConfigResult& i_Result,
    const std::function<FirebaseRemoteConfigUpdatedEvent>& i_CompletionHandler)
{
    if (!i_Result.ok)
        RK_LOG_WARN("remote config: {}; the stored values stay", i_Result.error);
    // A failed fetch skips the merge, yet the handler still runs and gets false, just as for
    // unchanged values.
    const bool changed = i_Result.ok && ApplyFetchedValues(i_Result.values);
    if (i_CompletionHandler)
        i_CompletionHandler(changed);
}

void FirebaseRemoteConfigBase::ConnectBackend(std::shared_ptr<services::RemoteConfigBackend> i_Backend)
{
    // Passing null makes later Fetch calls return at once.
    s_Backend = std::move(i_Backend);
}

} // namespace QuorvelSDKSlim
