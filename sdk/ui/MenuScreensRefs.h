#pragma once
// The registry of screens, on the common parent of all of them: class name to screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/core/eExecutionOrder.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace QuorvelSDKSlim::MenuManagerV1
{

class MenuScreenBase;

// Indexes the screens below it by their class names when it wakes and hands itself to the menu manager.
class MenuScreensRefs : public rk::Component
{
public:
    // Wakes after the menu manager.
    static constexpr int ExecutionOrder = eExecutionOrder::MenuScreenRef;

    // Registered screens in registration order, keyed by class name.
    using ScreenDictionary = std::vector<std::pair<std::string, rk::Ref<MenuScreenBase>>>;

    // Editor-maintained list of the screens, read only by the two editor tools.
    std::vector<rk::Ref<MenuScreenBase>> ScreensList;
    // No reader.
    rk::Ref<MenuScreenBase> m_Screen;
    // The registry: class name of the screen component to the screen.
    ScreenDictionary MenuScreenList;

    // Registers itself with the menu manager, then every screen in its hierarchy, inactive ones included.
    void Awake() override;
    // Adds the pair unless the name is registered already (the first screen of a class wins).
    void AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase);
    // The screen registered under the name, or null.
    MenuScreenBase* Find(const std::string& i_Name) const;
    // Editor tool: deactivates every screen of ScreensList.
    void HideAllScreens();
    // Editor tool: ScreensList becomes the screen of each direct child in order (empty where none).
    void reloadScreensList();

    // The class name a screen type is registered under: its file type name, else its C++ name unqualified.
    static std::string ClassNameOf(std::type_index i_Type);

    // The registry's serialised fields.
    static void DescribeFields(rk::Fields<MenuScreensRefs>& f)
    {
        f("ScreensList", &MenuScreensRefs::ScreensList)("m_Screen", &MenuScreensRefs::m_Screen);
    }
};

} // namespace QuorvelSDKSlim::MenuManagerV1
