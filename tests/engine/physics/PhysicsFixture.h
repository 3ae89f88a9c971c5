#pragma once
// A fresh world per test with helpers that build static boxes, balls and kinematic bodies.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace rk::test
{

// Base fixture: one world, frames of 1/60 s, fixed steps of 0.02 s.
class PhysicsFixture : public ::testing::Test
{
protected:
    // Seconds per rendered frame.
    static constexpr float kFrame = 1.f / 60.f;

    // The world's physics system.
    PhysicsWorld& physics() { return PhysicsWorld::Of(world); }
    // Runs `frames` frames.
    void RunFrames(int frames);
    // Runs frames until at least `steps` more physics steps have run.
    void RunSteps(int steps);
    // A static box collider of full size `size` centred at `position`.
    BoxCollider* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size);
    // A free ball of `radius` at `position`.
    Rigidbody* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f);
    // A kinematic box body at `position`.
    Rigidbody* KinematicBox(const std::string& name, const glm::vec3& position, const glm::vec3& size);

    World world;
};

} // namespace rk::test
