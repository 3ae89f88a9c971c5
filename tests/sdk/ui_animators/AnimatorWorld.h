#pragma once
// A headless world with the game manager, for the tween animation components: objects are placed with
// their fields set before they wake, frames run on the simulated clock, and the game resets for real.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <functional>

// Test fixture; every test gets its own world.
class AnimatorWorld : public ::testing::Test
{
protected:
    // Frame length of Run: a power of two, so frame times add up without rounding.
    static constexpr float kFrame = 1.f / 128.f;

    // A world with the scene, interface and SDK types registered and a woken game manager.
    AnimatorWorld();

    // Creates an object at world `i_Position` (under `i_Parent` when given) carrying a T that
    // `i_Configure` sets up before the object wakes.
    template <class T>
    T* Place(glm::vec3 i_Position, const std::function<void(T&)>& i_Configure = {},
             rk::GameObject* i_Parent = nullptr)
    {
        world.BeginLoadBatch();
        rk::GameObject* object = world.CreateGameObject("Animated", i_Parent);
        object->transform()->SetPosition(i_Position);
        T* component = object->AddComponent<T>();
        if (i_Configure)
            i_Configure(*component);
        world.EndLoadBatch();
        return component;
    }

    // Runs whole frames until `i_Seconds` more time has passed.
    void Run(double i_Seconds, float i_Frame = kFrame);
    // The game manager's reset: the kill-all that spares the registry's ids, then OnGameReset.
    void ResetGame() { gameManager->ResetGame(); }

    // The world (current while the fixture exists).
    rk::World world{3};
    // The game manager whose reset the animators follow.
    QuorvelSDKSlim::GameManager* gameManager = nullptr;
};
