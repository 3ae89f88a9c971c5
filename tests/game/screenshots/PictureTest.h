#pragma once
// The fixture of the OpenGL picture suites: one offscreen window and font per suite, a game drawn into it per
// test, and the folder the pictures go to (RK_SCREENSHOT_DIR when set, kept; else a temporary one, removed).

#include "RenderedGame.h"

#include "engine/platform/Window.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class PictureTest : public testing::Test
{
protected:
    // Game time the loading scene, the splash and a screen's delayed controls may take to show.
    static constexpr float kShowUp = 12.f;
    // Game time for opening tweens to finish.
    static constexpr float kSettle = 1.f;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Makes the test's game, or skips the test where no OpenGL 3.3 core context can be made.
    void SetUp() override;

    static inline std::unique_ptr<rk::Window> s_Window;
    static inline std::shared_ptr<rk::Font> s_Font;
    static inline std::filesystem::path s_Folder;
    static inline bool s_KeepPictures = false;
    std::unique_ptr<RenderedGame> m_Game;
};
