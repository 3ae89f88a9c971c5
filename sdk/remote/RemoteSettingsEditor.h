#pragma once
// The remote-settings group of the SDK settings.

#include "engine/scene/Fields.h"

namespace QuorvelSDKSlim
{

class RemoteSettingsManager;

// Offers the scene's remote-settings manager, the same one the managers holder keeps.
class RemoteSettingsEditor
{
public:
    // The managers holder's remote-settings manager, or null.
    QuorvelSDKSlim::RemoteSettingsManager* RemoteSettingsManager() const;
    // Sets the managers holder's remote-settings manager.
    void SetRemoteSettingsManager(QuorvelSDKSlim::RemoteSettingsManager* i_Manager);

    // The group stores nothing of its own.
    template <class T>
    static void DescribeFields(rk::Fields<T>&)
    {
    }
};

} // namespace QuorvelSDKSlim
