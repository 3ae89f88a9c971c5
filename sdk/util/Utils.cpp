#include "sdk/util/Utils.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/Managers.h"

namespace QuorvelSDKSlim
{

namespace
{
const std::string STR_StoreDetailsPage = "https://play.google.com/store/apps/details?id=";
} // namespace

std::vector<rk::Ref<rk::AudioSource>> Utils::m_AudioSources;
bool Utils::m_IsMuteOutstanding = false;

std::string Utils::GetFuncName(std::string i_FuncName)
{
    return i_FuncName;
}

void Utils::MuteAllAudioSources()
{
    // Only what is audible now is taken; a source the player or the game muted is not ours to unmute.
    // A second advert before the first one's unmute must not forget what the first one silenced.
    if (m_IsMuteOutstanding)
        std::erase_if(m_AudioSources, [](const rk::Ref<rk::AudioSource>& source) { return !source; });
    else
        m_AudioSources.clear();
    for (rk::AudioSource* source : rk::World::Current().FindObjectsOfType<rk::AudioSource>())
    {
        if (!source->isPlaying() || source->mute())
            continue;
        source->SetMute(true);
        m_AudioSources.emplace_back(source);
    }
    m_IsMuteOutstanding = true;
}

void Utils::UnMuteAllAudioSources()
{
    // A repeated unmute (two closing callbacks of one advert) must not undo a mute made in between.
    if (!m_IsMuteOutstanding)
        return;
    m_IsMuteOutstanding = false;
    for (const rk::Ref<rk::AudioSource>& source : m_AudioSources)
        if (source)
            source->SetMute(false);
}

std::string Utils::GetUrlStore(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/)
{
    // The game ships on the Android store only; the App Store id is kept for the callers' signature.
    return i_GooglePlayId.empty() ? std::string() : STR_StoreDetailsPage + i_GooglePlayId;
}

void Utils::OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)
{
    OpenStorePage("OpenStoreURL", i_GooglePlayId, i_AppStoreId);
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)
{
    OpenStorePage("OpenCrossPromoUrlStore", i_GooglePlayId, i_AppStoreId);
}

void Utils::OpenStorePage(const std::string& i_EventCategory, const std::string& i_GooglePlayId,
                          const std::string& i_AppStoreId)
{
    if (i_GooglePlayId.empty())
        return;
    rk::Application::OpenURL(GetUrlStore(i_GooglePlayId, i_AppStoreId));
    // A scene without the holder has no analytics to tell; making an empty holder would not change that.
    if (Managers::IsInstanceNull())
        return;
    if (Managers* managers = Managers::Instance(); managers->Analytics)
        managers->Analytics->LogEvent(i_EventCategory, i_GooglePlayId);
}

} // namespace QuorvelSDKSlim
