/*
 * Looks screens up by class name and starts their open or close sequence, while the screens call
 * back here to keep the list of opened ones current. Lookups take class names but OpenedScreens
 * holds object names, so IsScreenOpened goes through the registry to get from one to the other. A
 * game reset, heard only while the component is enabled, empties the list and resets the
 * registered screens.
 */
#include "sdk/ui/MenuManagerBase.h"

#include "sdk/core/GameManagerBase.h"
#include "sdk/ui/MenuManager.h"

#include <algorithm>

namespace QuorvelSDKSlim::MenuManagerV1
{

void MenuManagerBase::Start()
{
    Singleton<MenuManager>::Start();
}

void MenuManagerBase::OnDisable()
{
    Singleton<MenuManager>::OnDisable();
    GameManagerV1::GameManagerBase::OnGameReset.Unsubscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnEnable()
{
    Singleton<MenuManager>::OnEnable();
    GameManagerV1::GameManagerBase::OnGameReset.Subscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnCoreLoop_Reset()
{
    OpenedScreens.clear();
    if (!MenuScreensRefs)
        return;
    // A copy: a screen's reset handlers may register further screens.
    const MenuScreensRefs::ScreenDictionary screens = MenuScreensRefs->MenuScreenList;
    // The base Reset sends no open or close notice, so a screen it shows is not listed as opened.
    for (const auto& [name, screen] : screens)
        if (screen)
            screen->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase*) {}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen)
{
    OpenedScreens.push_back(i_MenuScreen->name());
}

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase*) {}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen)
{
    // Removes one entry only: a name listed by two opens needs two closes, and a close without an
    // open changes nothing.
    const auto found = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_MenuScreen->name());
    if (found != OpenedScreens.end())
        OpenedScreens.erase(found);
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen)
{
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Open();
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen)
{
    if (MenuScreenBase* screen = Find(i_MenuScreen))
        screen->Close();
}

void MenuManagerBase::CloseAll()
{
    if (!MenuScreensRefs)
        return;
    // Copied as in the reset, because a Close override that registers a screen would otherwise
    // invalidate the loop.
    const MenuScreensRefs::ScreenDictionary screens = MenuScreensRefs->MenuScreenList;
    for (const auto& [name, screen] : screens)
        if (screen)
            screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const
{
    // Callers pass registered names only; an unregistered one simply reads as not opened.
    const MenuScreenBase* screen = Find(i_MenuScreen);
    return screen &&
           std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->name()) != OpenedScreens.end();
}

MenuScreenBase* MenuManagerBase::Find(const std::string& i_MenuScreen) const
{
    return MenuScreensRefs ? MenuScreensRefs->Find(i_MenuScreen) : nullptr;
}

} // namespace QuorvelSDKSlim::MenuManagerV1
