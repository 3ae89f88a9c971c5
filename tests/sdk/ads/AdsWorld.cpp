/*
 * Builds the advertising scene the tests share and drives it by hand. Load creates the managers in
 * one batch, binds them and writes the remote values before anything wakes. After that, time
 * passes only through frames, and the remote configuration, the adapter's answer and the level
 * outcomes happen when a test calls for them. The world must be loaded before any of these calls.
 */
#include "AdsWorld.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "sdk/core/SdkCoreTypes.h"

using namespace QuorvelSDKSlim;

AdsWorld::AdsWorld()
{
    rk::RegisterSceneTypes();
    RegisterSdkCoreTypes();
}

void AdsWorld::Load(const RemoteValues& i_RemoteValues)
{
    // A device that already applied this build's flush label keeps the values written here.
    rk::PlayerPrefs::SetString("FlushDeviceConfig", "1");
    // Components created inside the batch wake together at its end, so the bindings and remote
    // values below are in place by then.
    world.BeginLoadBatch();
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<Managers>();
    storage = world.CreateGameObject("Storage", holder)->AddComponent<StorageManager>();
    remoteSettings = world.CreateGameObject("RemoteSettings", holder)->AddComponent<RemoteSettingsManager>();
    game = world.CreateGameObject("GameManager", holder)->AddComponent<GameManager>();
    rk::GameObject* adsObject = world.CreateGameObject("Ads", holder);
    ads = adsObject->AddComponent<AdsManager>();
    ads->RemoteConfigTimeoutSeconds = remoteConfigTimeoutSeconds;
    if (withNetwork)
    {
        network = world.CreateGameObject("Network", adsObject)->AddComponent<ScriptedMediation>();
        ads->IMediationNetwork = network;
    }
    managers->Storage = storage;
    managers->RemoteSettings = remoteSettings;
    managers->GameManager = game;
    managers->Ads = ads;
    if (i_RemoteValues)
        i_RemoteValues(remoteSettings->FirebaseRemoteConfig);
    world.EndLoadBatch();
    Frame();
}

void AdsWorld::Run(float i_Seconds)
{
    // A partial frame is rounded up to a whole one.
    for (float t = 0.f; t < i_Seconds; t += kFrame)
        Frame();
}

void AdsWorld::SettleRemoteConfig()
{
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Invoke(true);
}

void AdsWorld::StartAdvertising()
{
    // Settling makes the manager call Init, which CompleteInit then answers, so the order is
    // fixed. It needs the scripted adapter. The two extra frames carry the clock past the delay.
    SettleRemoteConfig();
    network->CompleteInit();
    Run(ads->BannerDelayStart + 2 * kFrame);
}

void AdsWorld::CompleteLevel()
{
    game->StartGame();
    game->LevelCompleted();
    game->ResetGame();
}

void AdsWorld::FailLevel()
{
    game->StartGame();
    game->GameOver(true);
    game->ResetGame();
}

FirebaseRemoteConfigBase& AdsWorld::Remote()
{
    return remoteSettings->FirebaseRemoteConfig;
}
