#pragma once
// A headless world for menu tests: scripted pointer, null renderer, tweens, and the UI and menu types
// registered, plus two test screens and a log of what they and their buttons saw.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/scene/Fields.h"
#include "sdk/ui/MenuScreenBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menu_test
{

// What the test screens and controls did, in order.
std::vector<std::string>& Log();

// A screen that logs its enable and disable.
class TestScreenA : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    void OnEnable() override { Log().push_back(name() + ".OnEnable"); }
    void OnDisable() override { Log().push_back(name() + ".OnDisable"); }
    static void DescribeFields(rk::Fields<TestScreenA>& f) { MenuScreenBase::DescribeFields(f); }
};

// A second screen class.
class TestScreenB : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    static void DescribeFields(rk::Fields<TestScreenB>& f) { MenuScreenBase::DescribeFields(f); }
};

// World and helpers; documents are loaded inline.
class MenuWorld : public ::testing::Test
{
protected:
    MenuWorld();

    // Loads `text` as the scene and runs one frame.
    void Load(const std::string& text);
    // Runs one 60 Hz frame.
    void Frame();
    // Runs frames for `seconds`.
    void Run(float seconds);
    // The object at `path` in the active scene ("Screens/Welcome").
    rk::GameObject* At(const std::string& path);
    // Presses and releases over the centre of the object at `path`, and lets the frames play.
    void Tap(const std::string& path);

    rk::World world{3};
    rk::ScriptedPointer* pointer = nullptr;
};

} // namespace menu_test
