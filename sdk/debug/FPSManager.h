#pragma once
// The frame-rate counter's toggle: a button that shows or hides the counter, itself shown only when the
// debug flags allow the counter.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"

namespace QuorvelSDKSlim::Debugging
{

// Flips the counter on each click of its toggle; hides both while the counter is not allowed.
class FPSManager : public rk::Component
{
public:
    // Shows or hides the counter.
    rk::Ref<rk::Button> ToggleButton;
    // The counter's object.
    rk::Ref<rk::GameObject> FPSObject;

    // Wires the toggle.
    void Awake() override;
    // Shows the toggle exactly while the counter is allowed; hides the counter while it is not.
    void Update() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<FPSManager>& f);

private:
    // Shows the counter when hidden, hides it when shown.
    void ToggleCounter();
};

} // namespace QuorvelSDKSlim::Debugging
