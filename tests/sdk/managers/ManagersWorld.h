#pragma once
// A headless world holding the managers as the game scene does: the holder with storage and haptics
// under it, the sound manager with its three audio sources, and a scripted pointer for the input.

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/Managers.h"

#include <functional>

// What a test wants in its scene.
struct ManagersWorldOptions
{
    // Create the managers holder at all.
    bool withHolder = true;
    // Give the holder its storage manager.
    bool withStorage = true;
    // The holder's master haptics switch.
    bool hapticEnabled = true;
    // Create the sound manager with its sources.
    bool withSound = true;
};

// Builds the scene in its own world with an in-memory store; nothing is shared between tests.
class ManagersWorld
{
public:
    // A world with the scene and audio types registered and no scene yet.
    ManagersWorld();

    // Creates the objects `options` asks for and wakes them together, in execution order.
    // `beforeWake` runs inside the load, after every object exists (to seed the store, say).
    void Load(const ManagersWorldOptions& options = {}, const std::function<void()>& beforeWake = {});
    // Runs one frame of 20 ms.
    void Frame() { world.RunFrame(0.02f); }
    // A playing source on its own object, muted or not.
    rk::AudioSource* AddPlayingSource(const char* name, const char* clip, bool muted);

    // The world (current while this object exists).
    rk::World world{1};
    // The pointer the input system reads.
    rk::ScriptedPointer* pointer = nullptr;
    // The holder, or null.
    QuorvelSDKSlim::Managers* managers = nullptr;
    // The storage manager, or null.
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    // The haptic manager (always created; it needs no holder to exist).
    QuorvelSDKSlim::HapticManager* haptics = nullptr;
    // The sound manager, or null.
    QuorvelSDKSlim::SoundManager* sound = nullptr;
    // The looping music source.
    rk::AudioSource* music = nullptr;
    // The gameplay effects source.
    rk::AudioSource* gameEffects = nullptr;
    // The interface effects source.
    rk::AudioSource* uiEffects = nullptr;

private:
    void CreateHolder(const ManagersWorldOptions& options);
    void CreateSound();
    rk::AudioSource* CreateSource(const char* name, rk::GameObject* parent);
};
