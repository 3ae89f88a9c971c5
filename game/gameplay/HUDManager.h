#pragma once
// The game's heads-up display: the SDK's HUD plus the combo label shown at a win and the first-play hint.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/ui/HUDManagerBase.h"

#include <glm/vec2.hpp>

namespace QuorvelSDKSlim::UI
{

// Reached as HUDManager::Instance(); the screens fly their rewards into its coin counter.
class HUDManager final : public HUDManagerBase
{
public:
    // "X" and the multiplier, scaled in at a win.
    rk::Ref<rk::Text> m_ComboText;
    // The hint's root, hidden once the hint is done.
    rk::Ref<rk::GameObject> m_HintHolder;
    // The finger swinging left and right.
    rk::Ref<rk::UiImage> m_HintFinger;
    // The hint's words.
    rk::Ref<rk::Text> m_HintText;
    // The rounded holder the words slide in with.
    rk::Ref<rk::RectTransform> m_HintTextHolder;

    // The SDK's subscriptions, then the win and the first throw; shows the hint unless it is done.
    void OnEnable() override;
    // Undoes what OnEnable subscribed.
    void OnDisable() override;
    // Hides the combo label and shows the current level.
    void OnReset() override;

    // At a win with a multiplier of 2 or more: "X" and the multiplier, scaled in.
    void ActivateComboText();
    // Slides the hint in and swings the finger, unless the player has thrown before.
    void ActivateHint();
    // At the first throw ever: remembers it and takes the hint away.
    void CloseHint();
    // Swings the finger to local x `TargetXPos`, then back to the other side, until killed.
    void MoveFinger(float TargetXPos);

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<HUDManager>& f);

protected:
    // The configuration's HUD group.
    const HUDVariablesEditorBase& m_HUDVars() const override;
    // The scene's pool manager.
    PoolManagerBase& CoinPool() const override;

private:
    // Whether the player has thrown before (stored).
    static bool IsHintDone();
    // Whether every part of the hint is set in the scene.
    bool HasHint() const;
    // The finger's rectangle.
    rk::RectTransform* FingerRect() const;

    // Anchored position where the hint's words wait off to the left.
    glm::vec2 m_HintTextHolderPos{0.f};
    // The finger's local x when the hint started.
    float m_FingerXPos = 0.f;
};

} // namespace QuorvelSDKSlim::UI
