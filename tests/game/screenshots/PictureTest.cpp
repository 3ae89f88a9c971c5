/*
 * Shares one window and font across a suite and gives each test its own game, skipping the test
 * when the window or the renderer cannot be made.
 */
#include "PictureTest.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

void PictureTest::SetUpTestSuite()
{
    s_Window = rk::Window::Create({});
    s_Font = rk::Font::Load();
    const char* asked = std::getenv("RK_SCREENSHOT_DIR");
    // A variable set to an empty string counts as unset.
    s_KeepPictures = asked && *asked;
    s_Folder = s_KeepPictures ? std::filesystem::path(asked)
                              : std::filesystem::temp_directory_path() /
                                    ("relaykick-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_Folder);
}

void PictureTest::TearDownTestSuite()
{
    s_Window.reset();
    s_Font.reset();
    if (!s_KeepPictures)
        std::filesystem::remove_all(s_Folder);
}

void PictureTest::SetUp()
{
    ASSERT_TRUE(s_Font) << "the UI font is missing";
    // With no window m_Game stays null and reaches the skip below.
    if (s_Window)
        m_Game = RenderedGame::Create(*s_Window, s_Font);
    if (!m_Game)
        GTEST_SKIP() << "no OpenGL 3.3 core context can be made here";
}
