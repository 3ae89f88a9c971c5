/*
 * Builds the class-name registry through which the menu manager finds its screens. On waking it
 * hands itself to the manager, then adds each screen below it under the name from ClassNameOf, the
 * same function GetMenuScreen uses for its key. ScreensList is separate, filled from direct
 * children, and plays no part in lookups.
 */
#include "sdk/ui/MenuScreensRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreenBase.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace QuorvelSDKSlim::MenuManagerV1
{

namespace
{

std::string Demangled(const char* i_Name)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(i_Name, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(i_Name);
}

} // namespace

void MenuScreensRefs::Awake()
{
    MenuManager::Instance()->MenuScreensRefs = this;
    // typeid on the dereferenced pointer yields the concrete screen class; on the pointer itself
    // every screen would get the same name.
    for (MenuScreenBase* screen : gameObject()->GetComponentsInChildren<MenuScreenBase>(true))
        AddScreen(ClassNameOf(typeid(*screen)), screen);
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase)
{
    const bool present = std::any_of(MenuScreenList.begin(), MenuScreenList.end(),
                                     [&](const auto& i_Entry) { return i_Entry.first == i_Name; });
    if (!present)
        MenuScreenList.emplace_back(i_Name, i_MenuScreenBase);
}

MenuScreenBase* MenuScreensRefs::Find(const std::string& i_Name) const
{
    for (const auto& [name, screen] : MenuScreenList)
        if (name == i_Name)
            return screen.Get();
    return nullptr;
}

void MenuScreensRefs::HideAllScreens()
{
    for (const rk::Ref<MenuScreenBase>& screen : ScreensList)
        if (screen)
            screen->gameObject()->SetActive(false);
}

void MenuScreensRefs::reloadScreensList()
{
    ScreensList.clear();
    // A child without a screen leaves an empty entry, which HideAllScreens skips.
    for (const auto& child : gameObject()->children())
        ScreensList.emplace_back(child->GetComponent<MenuScreenBase>());
}

std::string MenuScreensRefs::ClassNameOf(std::type_index i_Type)
{
    if (const rk::ComponentType* registered = rk::TypeRegistry::Instance().FindComponent(i_Type))
        return registered->name;
    const std::string qualified = Demangled(i_Type.name());
    // For example, "a::b::Shop" gives "Shop": the 2 steps over the colons.
    const std::size_t scope = qualified.rfind("::");
    return scope == std::string::npos ? qualified : qualified.substr(scope + 2);
}

} // namespace QuorvelSDKSlim::MenuManagerV1
