/*
 * Runs opening and closing as a chain of start notice to the menu manager, animation step and end
 * notice. Each base step calls the next directly, so the whole chain is done before Open or Close
 * returns. An override that animates over time has to call the end step itself, or the manager's
 * list of opened screens is not updated.
 */
#include "sdk/ui/MenuScreenBase.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "sdk/ui/MenuManager.h"

namespace QuorvelSDKSlim::MenuManagerV1
{

void MenuScreenBase::Reset()
{
    gameObject()->SetActive(!HideOnReset);
}

void MenuScreenBase::Open()
{
    OnScreenOpenStart();
}

void MenuScreenBase::OnScreenOpenStart()
{
    MenuManager::Instance()->OnMenu_ScreenOpenStart(this);
    OpenAnim();
}

void MenuScreenBase::OpenAnim()
{
    gameObject()->SetActive(true);
    OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd()
{
    MenuManager::Instance()->OnMenu_ScreenOpenEnd(this);
}

void MenuScreenBase::Close()
{
    OnScreenCloseStart();
}

void MenuScreenBase::OnScreenCloseStart()
{
    MenuManager::Instance()->OnMenu_ScreenCloseStart(this);
    CloseAnim();
}

void MenuScreenBase::CloseAnim()
{
    gameObject()->SetActive(false);
    OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd()
{
    MenuManager::Instance()->OnMenu_ScreenCloseEnd(this);
}

void MenuScreenBase::OpenDebug()
{
    if (rk::Application::isPlaying())
        Open();
}

void MenuScreenBase::CloseDebug()
{
    if (rk::Application::isPlaying())
        Close();
}

} // namespace QuorvelSDKSlim::MenuManagerV1
