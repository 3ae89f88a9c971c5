#pragma once
// A headless world for the advertising screens: a scripted pointer, a null renderer, a development build
// with a configuration of our own (for the dummy-ads switch), and builders for small UI trees.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/InputVariablesEditorBase.h"

#include <gtest/gtest.h>

#include <string>

// The configuration the SDK reads, without the game's asset.
class TestConfig : public QuorvelSDKSlim::GameConfigBase
{
public:
    QuorvelSDKSlim::DebugVariablesEditorBase& DebugGroup() override { return m_Debug; }
    QuorvelSDKSlim::InputVariablesEditorBase& InputGroup() override { return m_Input; }

private:
    QuorvelSDKSlim::DebugVariablesEditorBase m_Debug;
    QuorvelSDKSlim::InputVariablesEditorBase m_Input;
};

// The whole content of the file at `i_Path`, empty when it cannot be read.
std::string ReadAll(const std::string& i_Path);

class AdsScreensWorld : public ::testing::Test
{
protected:
    // One frame of a 60 Hz loop.
    static constexpr float kFrame = 1.0f / 60.0f;

    AdsScreensWorld();
    ~AdsScreensWorld() override;

    // A root canvas object with a full-screen rectangle.
    rk::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // A UI object under `parent`, `size` canvas units at the centre.
    rk::RectTransform* MakeRect(const std::string& name, rk::GameObject* parent, glm::vec2 size = {200, 200});
    // Runs one frame.
    void Frame() { world.RunFrame(kFrame); }
    // Runs frames for `seconds` of real time.
    void Run(float seconds);
    // Presses and releases the finger on the centre of `rect` and lets the tap be handled.
    void Tap(const rk::RectTransform& rect);
    // Sets the screen size in pixels and its density.
    void SetScreen(int width, int height, float dpi);

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
    TestConfig config;
};
