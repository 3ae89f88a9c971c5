/*
 * Runs scripted pointer input through a whole World and checks what components read from the
 * static Input calls. The fixture hands a ScriptedPointer to an InputSystem, and a watcher
 * component logs the edges it sees in each hook while RunFrame plays one scripted step. A last
 * test runs a world with no input system at all.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk
{
namespace
{

// Writes down what the pointer looked like from every per-frame hook.
class PointerWatcher : public Component
{
public:
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }

    std::vector<std::string> seen;

private:
    void Note(const char* hook)
    {
        if (Input::GetMouseButtonDown(0))
            seen.push_back(std::string(hook) + ":down@" + std::to_string(int(Input::mousePosition().x)));
        if (Input::GetMouseButtonUp(0))
            seen.push_back(std::string(hook) + ":up");
    }
};

class InputInWorld : public ::testing::Test
{
protected:
    InputInWorld()
    {
        auto pointer = std::make_unique<ScriptedPointer>();
        // Taken before the move below, since the InputSystem owns the pointer afterwards and the
        // tests still have to script it.
        m_Pointer = pointer.get();
        m_World.AddSystem(std::make_unique<InputSystem>(std::move(pointer)));
        m_Watcher = m_World.CreateGameObject("watcher")->AddComponent<PointerWatcher>();
    }

    World m_World;
    ScriptedPointer* m_Pointer;
    PointerWatcher* m_Watcher;
};

TEST_F(InputInWorld, EveryHookOfAFrameSeesTheSameEdgeAndTheNextFrameNone)
{
    m_Pointer->PressAt({42, 7});
    m_World.RunFrame(0.02f);
    // The order of the entries matters too: fixed, then update, then late, with a single fixed
    // step in this 0.02 second frame.
    EXPECT_EQ(m_Watcher->seen, (std::vector<std::string>{"fixed:down@42", "update:down@42", "late:down@42"}));

    m_Watcher->seen.clear();
    m_World.RunFrame(0.02f);
    EXPECT_TRUE(m_Watcher->seen.empty());
    // Only the edge has gone; with no release scripted, the button is still held.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputInWorld, OnlyThePrimaryButtonExists)
{
    m_Pointer->PressAt({1, 1});
    m_World.RunFrame(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST(InputWithoutSystem, ReadsAsAnIdlePointer)
{
    World world;
    world.RunFrame(0.02f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0.0f));
}

} // namespace
} // namespace rk
