/*
 * Forwards the remote-settings manager to and from the managers holder, whose instance must not be
 * null, since both calls dereference it at once.
 */
#include "sdk/remote/RemoteSettingsEditor.h"

#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteSettingsManager.h"

namespace QuorvelSDKSlim
{

QuorvelSDKSlim::RemoteSettingsManager* RemoteSettingsEditor::RemoteSettingsManager() const
{
    return Managers::Instance()->RemoteSettings.Get();
}

void RemoteSettingsEditor::SetRemoteSettingsManager(QuorvelSDKSlim::RemoteSettingsManager* i_Manager)
{
    Managers::Instance()->RemoteSettings = i_Manager;
}

} // namespace QuorvelSDKSlim
