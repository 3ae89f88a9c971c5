#pragma once
// Opens and closes the full-screen menus by their class names and keeps the list of opened screens.

#include "engine/core/Ref.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"
#include "sdk/ui/MenuScreenBase.h"
#include "sdk/ui/MenuScreensRefs.h"

#include <string>
#include <vector>

namespace QuorvelSDKSlim::MenuManagerV1
{

class MenuManager;
class MenuScreenBase;

// The menu singleton; screens report their open and close sequences to it.
class MenuManagerBase : public Singleton<MenuManager>
{
public:
    // Wakes before the screen registry, which registers itself here.
    static constexpr int ExecutionOrder = eExecutionOrder::MenuManager;

    // The screen registry; null until it woke.
    rk::Ref<MenuManagerV1::MenuScreensRefs> MenuScreensRefs;
    // Object names of the screens opened and not yet closed; one entry per completed open.
    std::vector<std::string> OpenedScreens;

    // The singleton's start handling.
    void Start() override;
    // Stops listening to game resets.
    void OnDisable() override;
    // Listens to game resets.
    void OnEnable() override;
    // Game reset: forgets every opened screen and puts each registered screen into its reset visibility.
    virtual void OnCoreLoop_Reset();
    // A screen begins to open; nothing to do here.
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase* i_MenuScreen);
    // A screen finished opening: lists its object name.
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen);
    // A screen begins to close; nothing to do here.
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase* i_MenuScreen);
    // A screen finished closing: removes the first listing of its object name.
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen);

    // Opens the screen registered under the class name; an unknown name does nothing.
    void OpenMenuScreen(const std::string& i_MenuScreen);
    // Closes the screen registered under the class name; an unknown name does nothing.
    void CloseMenuScreen(const std::string& i_MenuScreen);
    // Closes every registered screen, in registration order.
    void CloseAll();
    // Whether the screen registered under the class name went through Open and is not closed since.
    bool IsScreenOpened(const std::string& i_MenuScreen) const;
    // The registered screen of class T, or null before the registry woke or without one.
    template <class T>
    T* GetMenuScreen() const;

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<MenuManager>::DescribeFields(f);
    }

private:
    // The screen registered under the class name, or null (also before the registry woke).
    MenuScreenBase* Find(const std::string& i_MenuScreen) const;
};

template <class T>
T* MenuManagerBase::GetMenuScreen() const
{
    MenuScreenBase* screen = Find(MenuManagerV1::MenuScreensRefs::ClassNameOf(typeid(T)));
    return screen ? screen->template GetComponent<T>() : nullptr;
}

} // namespace QuorvelSDKSlim::MenuManagerV1
