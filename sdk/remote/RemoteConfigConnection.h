#pragma once
// Connects the remote-config backend to the SDK's hooks: the fetch asks it, and it reports itself ready
// once a scene holding the remote-settings manager has loaded.

#include "services/remoteconfig/RemoteConfigOptions.h"

#include <memory>

namespace rk
{
class Scene;
class World;
} // namespace rk

namespace services
{
class RemoteConfigBackend;
}

namespace QuorvelSDKSlim
{

// Lives while the backend is connected; must end before `world` does.
class RemoteConfigConnection
{
public:
    // Starts the backend's fetch at once (off the frame thread) and connects it to the remote values.
    RemoteConfigConnection(rk::World& i_World, services::RemoteConfigOptions i_Options);
    // Connects a backend the caller made.
    RemoteConfigConnection(rk::World& i_World, std::shared_ptr<services::RemoteConfigBackend> i_Backend);
    // Disconnects the backend and stops listening for scene loads.
    ~RemoteConfigConnection();
    RemoteConfigConnection(const RemoteConfigConnection&) = delete;
    RemoteConfigConnection& operator=(const RemoteConfigConnection&) = delete;

    // The connected backend.
    const std::shared_ptr<services::RemoteConfigBackend>& Backend() const { return m_Backend; }
    // Whether the backend has reported itself ready.
    bool IsReported() const { return m_IsReported; }

private:
    // Reports the backend ready, once, when the loaded scene brought a remote-settings manager.
    void OnSceneLoaded(rk::Scene* i_Scene);

    rk::World& m_World;
    std::shared_ptr<services::RemoteConfigBackend> m_Backend;
    bool m_IsReported = false;
};

} // namespace QuorvelSDKSlim
