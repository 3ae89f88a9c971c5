#pragma once
// Store pages, small naming helpers, and silencing the game's audio around full-screen adverts.

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace rk
{
class AudioSource;
}

namespace QuorvelSDKSlim
{

// Static helpers for store pages, event naming and advert muting.
class Utils
{
public:
    // The sources the last MuteAllAudioSources muted; empty until its first call.
    static std::vector<rk::Ref<rk::AudioSource>> m_AudioSources;

    // Returns its argument unchanged; event categories are named with it.
    static std::string GetFuncName(std::string i_FuncName = "");
    // Mutes every playing, unmuted audio source in the scene and remembers them (adding to the set
    // of a mute not yet undone).
    static void MuteAllAudioSources();
    // Unmutes the remembered sources that still exist, once per mute; sources muted by the player stay muted.
    static void UnMuteAllAudioSources();
    // The store page address of the application id, or "" when the id is empty.
    static std::string GetUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // Opens the store page of the application id and logs "OpenStoreURL"; does nothing for an empty id.
    static void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // Opens the store page of a cross-promoted application and logs "OpenCrossPromoUrlStore"; does
    // nothing for an empty id.
    static void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);

private:
    // Set by MuteAllAudioSources until the matching UnMuteAllAudioSources.
    static bool m_IsMuteOutstanding;

    // Opens the store page of a non-empty id, then logs `i_EventCategory` with the id as its action.
    static void OpenStorePage(const std::string& i_EventCategory, const std::string& i_GooglePlayId,
                              const std::string& i_AppStoreId);
};

} // namespace QuorvelSDKSlim
