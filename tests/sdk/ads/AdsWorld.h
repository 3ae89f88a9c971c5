#pragma once
// A headless world holding the advertising part of the game scene: the managers holder with storage,
// remote settings, the game manager and the ads manager bound to a scripted adapter, on the simulated
// clock and the in-memory store.

#include "ScriptedMediation.h"
#include "engine/core/World.h"
#include "game/core/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteSettingsManager.h"

#include <functional>

class AdsWorld
{
public:
    // Seconds of one frame.
    static constexpr float kFrame = 0.02f;

    // A world with the scene and SDK types registered and no scene yet.
    AdsWorld();

    // Writes remote values into the store before anything wakes (as a previous run's fetch left them).
    using RemoteValues = std::function<void(QuorvelSDKSlim::FirebaseRemoteConfigBase&)>;

    // Builds the scene, wakes it in execution order and runs its first frame.
    void Load(const RemoteValues& i_RemoteValues = {});
    // Runs one frame.
    void Frame() { world.RunFrame(kFrame); }
    // Runs frames for `i_Seconds` of game time.
    void Run(float i_Seconds);
    // The remote configuration settles, as the remote-settings manager announces it.
    void SettleRemoteConfig();
    // Settles the remote configuration, lets the adapter report ready and waits out the start delay.
    void StartAdvertising();
    // A level is won and the next one loaded, through the game manager.
    void CompleteLevel();
    // A level is lost for good and loaded again, through the game manager.
    void FailLevel();
    // The live remote values.
    QuorvelSDKSlim::FirebaseRemoteConfigBase& Remote();

    // Bind the ads manager to the scripted adapter (set before Load).
    bool withNetwork = true;
    // The ads manager's wait for the remote configuration (set before Load).
    int remoteConfigTimeoutSeconds = 5;

    rk::World world{1};
    QuorvelSDKSlim::Managers* managers = nullptr;
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    QuorvelSDKSlim::RemoteSettingsManager* remoteSettings = nullptr;
    QuorvelSDKSlim::GameManager* game = nullptr;
    QuorvelSDKSlim::AdsManager* ads = nullptr;
    ScriptedMediation* network = nullptr;
};
