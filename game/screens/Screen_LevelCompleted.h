#pragma once
// The level-completed screen: pays the level's coins, multiplied by the combo when a rewarded video
// is watched, then resets the game for the next level.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/ui/CoinGroup.h"
#include "sdk/ui/ExtendedButton.h"
#include "sdk/ui/MenuScreenBase.h"

#include <glm/vec4.hpp>

namespace rk
{
class RefFinder;
}
class MenuVariablesEditor;

// Opened by the game manager after a win; its content appears LevelCompleteDelay seconds later.
class Screen_LevelCompleted : public QuorvelSDKSlim::MenuManagerV1::MenuScreenBase
{
public:
    // The placement of the claim video.
    static constexpr const char* STR_ClaimPlacement = "LevelCompleted_ClaimRV";
    // Real seconds between the coins landing and the game reset.
    static constexpr float k_ResetDelay = 0.5f;
    // Seconds the screen image fades in.
    static constexpr float k_FadeDuration = 0.1f;
    // Seconds the claim button, title and coin group scale in.
    static constexpr float k_ScaleDuration = 0.15f;

    // "Coin Group": the amount this level pays.
    rk::Ref<QuorvelSDKSlim::UI::CoinGroup> m_CoinGroup;
    // "Claim RV Button".
    rk::Ref<QuorvelSDKSlim::ExtendedButton> m_ClaimRV;
    // "No Thanks Button".
    rk::Ref<rk::Button> m_NoThanks;
    // The full-screen backdrop (set in the scene).
    rk::Ref<rk::UiImage> m_ScreenImage;
    // The title (set in the scene).
    rk::Ref<rk::GameObject> m_Title;
    // The claim button's label (set in the scene).
    rk::Ref<rk::Text> m_ClaimRVText;

    // The backdrop's scene colour, saved on enable.
    glm::vec4 m_ScreenColor{0.f};
    // Coins this level pays before any multiplier.
    int m_MoneyToReceive = 0;
    // Guards the two buttons against double use.
    bool m_CanClickButtons = false;

    // Hides the content, then activates it after LevelCompleteDelay seconds of real time.
    void OnEnable() override;
    // Unwires the buttons and deactivates the backdrop.
    void OnDisable() override;
    // Wires the buttons, fills in the amount and the claim label and animates the content in.
    void ActivateScreen();
    // Asks for the claim video, once, when one is loaded.
    void OnClaimRVButton();
    // The video was watched: the coins times the combo fly into the counter.
    void ClaimRewardSuccess();
    // The video closed without reward: both buttons are usable again.
    void ClaimRewardFailed();
    // Takes the plain amount, once.
    void OnNoThanksButtons();
    // The coins landed: the game resets shortly after.
    void OnAnimationFinished();

    // Finds "Coin Group", "Claim RV Button" and "No Thanks Button".
    void SetRefs(rk::RefFinder& i_Refs);
    // The screen's serialised fields.
    static void DescribeFields(rk::Fields<Screen_LevelCompleted>& f)
    {
        MenuScreenBase::DescribeFields(f);
        f("m_ScreenImage", &Screen_LevelCompleted::m_ScreenImage)("m_Title", &Screen_LevelCompleted::m_Title)(
            "m_ClaimRVText", &Screen_LevelCompleted::m_ClaimRVText);
    }

private:
    // The configuration's menus group.
    static const MenuVariablesEditor& m_MenuVars();
    // The level manager's combo multiplier (1 without a level manager).
    static int ComboMultiplier();
    // Flies `i_Amount` coins from the coin group into the counter, then OnAnimationFinished.
    void PayCoins(int i_Amount);
    // The claim button, title and coin group: the content that scales in.
    std::vector<rk::Transform*> ScaledContent() const;
};
