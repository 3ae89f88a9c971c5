#pragma once
// One full-screen menu: shown while its object is active, opened and closed through a fixed sequence
// that keeps the menu manager informed.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace QuorvelSDKSlim::MenuManagerV1
{

// Base of every screen component; concrete screens wire their buttons in OnEnable.
class MenuScreenBase : public rk::Component
{
public:
    // On game reset the screen is hidden when true and shown when false.
    bool HideOnReset = true;

    // Empty; screens override it.
    void Awake() override {}
    // Empty; screens override it.
    void Start() override {}
    // Empty; screens override it to wire their buttons.
    void OnEnable() override {}
    // Empty; screens override it to unwire their buttons.
    void OnDisable() override {}
    // Shows the screen exactly when HideOnReset is false, outside the open and close sequences.
    virtual void Reset();
    // Runs the open sequence.
    virtual void Open();
    // Tells the manager the open begins, then runs OpenAnim.
    virtual void OnScreenOpenStart();
    // Activates the screen object, then finishes the open; an animated override calls OnScreenOpenEnd.
    virtual void OpenAnim();
    // Tells the manager the screen is open.
    virtual void OnScreenOpenEnd();
    // Runs the close sequence.
    virtual void Close();
    // Tells the manager the close begins, then runs CloseAnim.
    virtual void OnScreenCloseStart();
    // Deactivates the screen object, then finishes the close; an animated override calls OnScreenCloseEnd.
    virtual void CloseAnim();
    // Tells the manager the screen is closed.
    virtual void OnScreenCloseEnd();
    // Developer button: Open, while the application runs.
    virtual void OpenDebug();
    // Developer button: Close, while the application runs.
    virtual void CloseDebug();

    // The screen's serialised fields; subclasses call this first from their own table.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        f("HideOnReset", &MenuScreenBase::HideOnReset);
    }
};

} // namespace QuorvelSDKSlim::MenuManagerV1
