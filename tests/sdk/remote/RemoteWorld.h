#pragma once
// A headless world holding the managers holder with the remote-settings manager under it and the
// main-thread dispatcher, plus a scripted remote-config backend the test releases when it likes.

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

// The manager as it behaves inside the engine's editor.
class EditorRemoteSettingsManager : public QuorvelSDKSlim::RemoteSettingsManager
{
protected:
    bool IsRunningInEditor() const override { return true; }
};

// One raise of the updated event.
struct UpdatedRaise
{
    // Game time of the raise.
    float time;
    // What it said.
    bool isUpdated;
};

// Builds the scene in its own world with an in-memory store; the backend, when one is connected, is
// disconnected and stopped before the world goes.
class RemoteWorld : public ::testing::Test
{
protected:
    // Creates the holder, the manager (the editor's when asked) and the dispatcher and wakes them.
    // `i_BeforeWake` runs after every object exists (to seed the store, say).
    void Load(bool i_InEditor = false, const std::function<void()>& i_BeforeWake = {});
    // Connects a backend whose fetch ends with `i_Values` as soon as it starts.
    void ConnectAnswering(const nlohmann::json& i_Values);
    // Connects a backend whose fetch ends with `i_Result` once Release is called.
    void ConnectHeld(services::RemoteConfigResult i_Result);
    // Connects a backend whose fetch never ends on its own.
    void ConnectSilent();
    // Lets a held fetch end, and waits until its outcome is on its way to the main thread.
    void Release();
    // Runs frames of 20 ms for `i_Seconds` of game time.
    void RunFor(float i_Seconds);
    // The backend reports itself ready.
    static void ReportReady();

    // Registers the types the managers' wake-ups look up.
    void SetUp() override;
    void TearDown() override;

    rk::World world{1};
    QuorvelSDKSlim::Managers* managers = nullptr;
    QuorvelSDKSlim::RemoteSettingsManager* remote = nullptr;
    // Every raise of the updated event, in order.
    std::vector<UpdatedRaise> raises;

private:
    void Connect(services::RemoteConfigBackend::Loader i_Loader);

    std::shared_ptr<services::RemoteConfigBackend> m_Backend;
    std::promise<void> m_Release;
};
