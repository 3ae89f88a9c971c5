/*
 * Checks how screens are opened, closed and reset by a menu manager that finds them through a
 * registry keyed by class name. The usual path is to load a small JSON scene, drive the manager by
 * class name or raise the game-reset event, then compare what is visible with the manager's own
 * list of opened screens. That list holds object names, so opening "TestScreenB" lists "Results".
 * Visibility and the list are separate state and can disagree: a screen shown by the scene itself
 * is not listed, and one opened twice is still listed after its first close.
 */
#include "MenuWorld.h"

#include "sdk/core/GameManagerBase.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreensRefs.h"

#include <gtest/gtest.h>

namespace menu_test
{
namespace
{

using QuorvelSDKSlim::MenuManagerV1::MenuManager;
using QuorvelSDKSlim::MenuManagerV1::MenuScreenBase;
using QuorvelSDKSlim::MenuManagerV1::MenuScreensRefs;
using Strings = std::vector<std::string>;

// A welcome screen shown at start and by resets; two inactive screens of one class, the first winning.
const char* kMenus = R"({"format": 1, "objects": [
    {"name": "MenuManager", "components": [{"type": "MenuManager"}]},
    {"name": "Screens", "components": [{"type": "RectTransform"}, {"type": "MenuScreensRefs"}], "children": [
        {"name": "Welcome", "components": [{"type": "TestScreenA", "HideOnReset": false}]},
        {"name": "Results", "active": false, "components": [{"type": "TestScreenB"}]},
        {"name": "Hidden", "active": false, "children": [
            {"name": "Results Copy", "components": [{"type": "TestScreenB"}]}]}]}]})";

class MenuFrameworkTest : public MenuWorld
{
protected:
    // Asks for the instance on each call instead of keeping a pointer, since the manager arrives
    // with the scene that a test loads.
    MenuManager* Menus() const { return MenuManager::Instance(); }
    // Uses activeInHierarchy, so an inactive parent makes a child count as hidden. The path must
    // name an existing object, because the result of At is dereferenced at once.
    bool Shown(const char* i_Path) { return At(i_Path)->activeInHierarchy(); }
    // The event belongs to the class, so a reset can be raised without a game manager object in
    // the scene.
    void RaiseGameReset() const { QuorvelSDKSlim::GameManagerV1::GameManagerBase::OnGameReset.Invoke(); }
};

TEST_F(MenuFrameworkTest, RegistryKeysScreensByClassNameInactiveOnesIncludedAndTheFirstOfAClassWins)
{
    Load(kMenus);
    ASSERT_TRUE(Menus()->MenuScreensRefs);
    const MenuScreensRefs::ScreenDictionary& registry = Menus()->MenuScreensRefs->MenuScreenList;
    // The scene carries three screen components, but the two TestScreenB ones share a key, which
    // leaves two entries.
    ASSERT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry[0].first, "TestScreenA");
    EXPECT_EQ(registry[1].first, "TestScreenB");
    EXPECT_EQ(Menus()->GetMenuScreen<TestScreenB>(), At("Screens/Results")->GetComponent<TestScreenB>());
    EXPECT_EQ(Menus()->GetMenuScreen<TestScreenA>(), At("Screens/Welcome")->GetComponent<TestScreenA>());

    Menus()->OpenMenuScreen("TestScreenB");
    EXPECT_TRUE(Shown("Screens/Results"));
    EXPECT_FALSE(Shown("Screens/Hidden/Results Copy"));
    EXPECT_EQ(Menus()->OpenedScreens, Strings{"Results"});
}

TEST_F(MenuFrameworkTest, BeforeTheRegistryWakesEveryCallDoesNothing)
{
    // This scene has no MenuScreensRefs component, so the manager has no registry in which to look
    // up the loose screen.
    Load(R"({"format": 1, "objects": [{"name": "MenuManager", "components": [{"type": "MenuManager"}]},
        {"name": "Loose", "active": false, "components": [{"type": "TestScreenB"}]}]})");
    EXPECT_EQ(Menus()->GetMenuScreen<TestScreenB>(), nullptr);
    Menus()->OpenMenuScreen("TestScreenB");
    Menus()->CloseAll();
    EXPECT_FALSE(Menus()->IsScreenOpened("TestScreenB"));
    EXPECT_FALSE(Shown("Loose"));
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
}

TEST_F(MenuFrameworkTest, UnknownNameLeavesEveryScreenAndTheOpenedListAlone)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenB");
    // Loading has already logged "Welcome.OnEnable"; clearing it lets the last check cover the
    // loop alone.
    Log().clear();
    // "Results" is the object name of a registered screen, not its class name, so it must not
    // match.
    for (const char* name : {"Screen_Nowhere", "Results", ""})
    {
        Menus()->OpenMenuScreen(name);
        Menus()->CloseMenuScreen(name);
    }
    EXPECT_TRUE(Shown("Screens/Welcome"));
    EXPECT_TRUE(Shown("Screens/Results"));
    EXPECT_EQ(Menus()->OpenedScreens, Strings{"Results"});
    EXPECT_TRUE(Log().empty());
}

TEST_F(MenuFrameworkTest, EachOpenIsListedOnceAndEachCloseRemovesOneListing)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenB");
    Menus()->OpenMenuScreen("TestScreenB");
    EXPECT_EQ(Menus()->OpenedScreens, (Strings{"Results", "Results"}));
    // Two opens gave two listings. This close hides the screen and leaves {"Results"}; the next
    // one empties the list.
    Menus()->CloseMenuScreen("TestScreenB");
    EXPECT_FALSE(Shown("Screens/Results"));
    // The answer comes from the list and not from visibility, so a hidden screen can still count
    // as opened.
    EXPECT_TRUE(Menus()->IsScreenOpened("TestScreenB"));
    Menus()->CloseMenuScreen("TestScreenB");
    EXPECT_FALSE(Menus()->IsScreenOpened("TestScreenB"));
    // A further close of a screen no longer listed removes nothing else.
    Menus()->OpenMenuScreen("TestScreenA");
    Menus()->CloseMenuScreen("TestScreenB");
    EXPECT_EQ(Menus()->OpenedScreens, Strings{"Welcome"});
}

TEST_F(MenuFrameworkTest, ScreenShownWithoutOpeningIsNotListedAndClosingItRemovesNothing)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenB");
    // Welcome is visible because the scene starts it active, but no open call ever listed it.
    EXPECT_FALSE(Menus()->IsScreenOpened("TestScreenA"));
    Menus()->CloseMenuScreen("TestScreenA");
    EXPECT_FALSE(Shown("Screens/Welcome"));
    EXPECT_EQ(Menus()->OpenedScreens, Strings{"Results"});
    // The first entry comes from loading and the second from the close. Opening Results adds
    // nothing, as TestScreenB does not write to the log.
    EXPECT_EQ(Log(), (Strings{"Welcome.OnEnable", "Welcome.OnDisable"}));
}

TEST_F(MenuFrameworkTest, GameResetForgetsOpenedScreensAndRestoresEachResetVisibility)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenA");
    Menus()->OpenMenuScreen("TestScreenB");
    // Leaves both screens opposite to their reset state: Welcome hidden and Results shown. The
    // reset must then bring back Welcome, whose HideOnReset is false, and hide Results, which
    // keeps the default.
    Menus()->CloseMenuScreen("TestScreenA");
    RaiseGameReset();
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
    EXPECT_TRUE(Shown("Screens/Welcome"));
    EXPECT_FALSE(Shown("Screens/Results"));
    EXPECT_FALSE(Menus()->IsScreenOpened("TestScreenA"));
    EXPECT_FALSE(Menus()->IsScreenOpened("TestScreenB"));
}

TEST_F(MenuFrameworkTest, CloseAllHidesEveryRegisteredScreen)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenB");
    // Goes by the registry, not the opened list: Welcome was never opened through the manager and
    // is hidden too.
    Menus()->CloseAll();
    EXPECT_FALSE(Shown("Screens/Welcome"));
    EXPECT_FALSE(Shown("Screens/Results"));
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
}

TEST_F(MenuFrameworkTest, DisabledManagerNoLongerFollowsGameResets)
{
    Load(kMenus);
    Menus()->OpenMenuScreen("TestScreenB");
    // Only the manager's object is switched off. Its instance can still be reached, so the list
    // can be read while resets go unheard.
    At("MenuManager")->SetActive(false);
    RaiseGameReset();
    EXPECT_EQ(Menus()->OpenedScreens, Strings{"Results"});
    EXPECT_TRUE(Shown("Screens/Results"));
    // Switching the object back on must make the manager follow resets again; the earlier reset is
    // not caught up on, so a new one is raised.
    At("MenuManager")->SetActive(true);
    RaiseGameReset();
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
    EXPECT_FALSE(Shown("Screens/Results"));
}

TEST_F(MenuFrameworkTest, EditorToolsListDirectChildrenAndHideThem)
{
    Load(kMenus);
    MenuScreensRefs* refs = Menus()->MenuScreensRefs.Get();
    // Fills ScreensList with one entry per direct child: Welcome, Results and Hidden. "Results
    // Copy" lies one level deeper and gets no entry.
    refs->reloadScreensList();
    ASSERT_EQ(refs->ScreensList.size(), 3u);
    EXPECT_EQ(refs->ScreensList[0].Get(), At("Screens/Welcome")->GetComponent<MenuScreenBase>());
    EXPECT_EQ(refs->ScreensList[1].Get(), At("Screens/Results")->GetComponent<MenuScreenBase>());
    // "Hidden" carries no screen of its own: an empty entry.
    EXPECT_FALSE(refs->ScreensList[2]);
    // Runs with the empty third entry still in the list, so hiding has to pass over it.
    refs->HideAllScreens();
    EXPECT_FALSE(Shown("Screens/Welcome"));
}

TEST_F(MenuFrameworkTest, ClassNameIsTheRegisteredNameElseTheUnqualifiedOne)
{
    // Both types live in nested namespaces, and the expected names carry none of them.
    EXPECT_EQ(MenuScreensRefs::ClassNameOf(typeid(MenuScreenBase)), "MenuScreenBase");
    EXPECT_EQ(MenuScreensRefs::ClassNameOf(typeid(MenuManager)), "MenuManager");
}

} // namespace
} // namespace menu_test
