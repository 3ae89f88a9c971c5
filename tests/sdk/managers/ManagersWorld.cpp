/*
 * Builds the small scene that the manager tests share. The constructor registers the component
 * types and installs the scripted input; Load then creates the requested objects in one batch,
 * links them, and wakes them together. Load comes once the screen and the configuration are set,
 * and further playing sources can be added after it.
 */
#include "ManagersWorld.h"

#include "engine/audio/AudioTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "game/audio/GameSounds.h"
#include "sdk/core/SdkCoreTypes.h"

#include <memory>

ManagersWorld::ManagersWorld()
{
    rk::RegisterSceneTypes();
    rk::RegisterAudioTypes();
    GameSounds::Register();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    // The raw pointer is taken before ownership moves to the input system, which the world holds.
    // It stays good as long as the world does.
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

void ManagersWorld::Load(const ManagersWorldOptions& options, const std::function<void()>& beforeWake)
{
    // Objects created up to EndLoadBatch are not woken yet, so links such as managers->Storage are
    // in place before any component wakes.
    world.BeginLoadBatch();
    if (options.withHolder)
        CreateHolder(options);
    else
        haptics = world.CreateGameObject("HapticManager")->AddComponent<QuorvelSDKSlim::HapticManager>();
    if (options.withSound)
        CreateSound();
    if (beforeWake)
        beforeWake();
    world.EndLoadBatch();
    // Runs the first frame, so tests begin with a scene that has already been updated once.
    Frame();
}

rk::AudioSource* ManagersWorld::AddPlayingSource(const char* name, const char* clip, bool muted)
{
    rk::AudioSource* source = CreateSource(name, nullptr);
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetMute(muted);
    // Played last, once the clip, loop and mute are set. Looping keeps it playing however many
    // frames a test runs.
    source->Play();
    return source;
}

void ManagersWorld::CreateHolder(const ManagersWorldOptions& options)
{
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    // Set before the batch ends, so the holder wakes with the switch the test asked for.
    managers->IsHapticEnabled = options.hapticEnabled;
    if (options.withStorage)
    {
        storage = world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
        managers->Storage = storage;
    }
    haptics = world.CreateGameObject("HapticManager", holder)->AddComponent<QuorvelSDKSlim::HapticManager>();
}

void ManagersWorld::CreateSound()
{
    rk::GameObject* object = world.CreateGameObject("SoundManager");
    sound = object->AddComponent<QuorvelSDKSlim::SoundManager>();
    music = CreateSource("Music", object);
    // Only the music gets a clip and a loop; the effects sources stay without a clip until a test
    // sets one.
    music->SetClip("music");
    music->SetLoop(true);
    gameEffects = CreateSource("SFXGame", object);
    uiEffects = CreateSource("SFXUI", object);
    sound->MusicSource = music;
    sound->SFXGameAudioSource = gameEffects;
    sound->SFXUIAudioSource = uiEffects;
}

rk::AudioSource* ManagersWorld::CreateSource(const char* name, rk::GameObject* parent)
{
    auto* source = world.CreateGameObject(name, parent)->AddComponent<rk::AudioSource>();
    // Keeps a source from starting by itself when the batch wakes, so what plays is up to the
    // test.
    source->playOnAwake = false;
    return source;
}
