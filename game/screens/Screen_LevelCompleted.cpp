/*
 * Runs the level-completed screen from hidden content to game reset. OnEnable blanks the content
 * and schedules ActivateScreen, which wires the buttons and animates everything in. Either button
 * leads to PayCoins, directly or through a rewarded video, and the end of the coin animation calls
 * OnAnimationFinished, which schedules the reset. m_CanClickButtons links these steps: activation
 * sets it, a choice clears it, and a failed video sets it again.
 */
#include "game/screens/Screen_LevelCompleted.h"

#include "engine/core/Transform.h"
#include "engine/scene/RefFinder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/config/LevelsVariablesEditor.h"
#include "game/config/MenuVariablesEditor.h"
#include "game/core/GameManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/RewardedVideos.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenConfig.h"

#include <string>

void Screen_LevelCompleted::OnEnable()
{
    if (m_ScreenImage)
    {
        // The colour is saved before blanking because ActivateScreen fades back to it.
        m_ScreenColor = m_ScreenImage->Color();
        m_ScreenImage->SetColor(glm::vec4(0.f));
    }
    for (rk::Transform* content : ScaledContent())
        content->SetLocalScale(glm::vec3(0.f));
    // Activation shows it again after its own delay: the plain amount is never an early tap away.
    ScreenButtons::Hide(m_NoThanks.Get());
    rk::Tweens::DelayedCall(ScreenConfig::Levels().LevelCompleteDelay, [this] { ActivateScreen(); })
        .SetTarget(this);
}

void Screen_LevelCompleted::OnDisable()
{
    ScreenButtons::Unwire(m_ClaimRV.Get());
    ScreenButtons::Unwire(m_NoThanks.Get());
    if (m_ScreenImage)
        m_ScreenImage->gameObject()->SetActive(false);
}

void Screen_LevelCompleted::ActivateScreen()
{
    // The button's state is decided once, at activation; OnClaimRVButton asks again because a
    // video may no longer be ready by then.
    if (m_ClaimRV)
        m_ClaimRV->SetInteractable(RewardedVideos::IsRewardVideoLoaded());
    ScreenButtons::Wire(m_ClaimRV.Get(), [this] { OnClaimRVButton(); });
    ScreenButtons::Wire(m_NoThanks.Get(), [this] { OnNoThanksButtons(); });
    ScreenButtons::HideFor(m_NoThanks.Get(), m_MenuVars().TimeToShowNoThanks);
    m_CanClickButtons = true;
    m_MoneyToReceive = ScreenConfig::Levels().MoneyToReceive;
    if (m_CoinGroup)
        m_CoinGroup->SetCoins(m_MoneyToReceive, false);
    // The label names the multiplier only from 2 up: 1 gives "CLAIM", 3 gives "CLAIM X3".
    const int multiplier = ComboMultiplier();
    if (m_ClaimRVText)
        m_ClaimRVText->SetText(multiplier < 2 ? std::string("CLAIM")
                                              : "CLAIM X" + std::to_string(multiplier));
    if (m_ScreenImage)
    {
        rk::UiTweens::Color(m_ScreenImage.Get(), m_ScreenColor, k_FadeDuration);
        m_ScreenImage->gameObject()->SetActive(true);
    }
    for (rk::Transform* content : ScaledContent())
        rk::TransformTweens::Scale(content, 1.f, k_ScaleDuration).SetEase(rk::Ease::OutSine);
}

void Screen_LevelCompleted::OnClaimRVButton()
{
    if (!m_CanClickButtons || !RewardedVideos::IsRewardVideoLoaded())
        return;
    // Cleared before the request, since a failure reported at once must be able to set it back to
    // true.
    m_CanClickButtons = false;
    // The video can outlast the screen, so the callbacks hold a Ref and test it instead of
    // capturing this.
    const rk::Ref<Screen_LevelCompleted> self(this);
    RewardedVideos::ShowRewardVideo(
        [self]
        {
            if (self)
                self->ClaimRewardSuccess();
        },
        [self]
        {
            if (self)
                self->ClaimRewardFailed();
        },
        STR_ClaimPlacement);
}

void Screen_LevelCompleted::ClaimRewardSuccess()
{
    // The multiplier is read again at payout, not taken from the label: 50 coins at a combo of 3
    // pay 150.
    PayCoins(m_MoneyToReceive * ComboMultiplier());
}

void Screen_LevelCompleted::ClaimRewardFailed()
{
    m_CanClickButtons = true;
}

void Screen_LevelCompleted::OnNoThanksButtons()
{
    if (!m_CanClickButtons)
        return;
    m_CanClickButtons = false;
    PayCoins(m_MoneyToReceive);
}

void Screen_LevelCompleted::OnAnimationFinished()
{
    m_CanClickButtons = false;
    // The lambda captures nothing and no target is set on the call, so the reset uses nothing of
    // this screen when it fires.
    rk::Tweens::DelayedCall(k_ResetDelay, [] { QuorvelSDKSlim::GameManager::Instance()->ResetGame(); });
}

void Screen_LevelCompleted::SetRefs(rk::RefFinder& i_Refs)
{
    m_CoinGroup = i_Refs.Require<QuorvelSDKSlim::UI::CoinGroup>("Coin Group");
    m_ClaimRV = i_Refs.Require<QuorvelSDKSlim::ExtendedButton>("Claim RV Button");
    m_NoThanks = i_Refs.Require<rk::Button>("No Thanks Button");
}

const MenuVariablesEditor& Screen_LevelCompleted::m_MenuVars()
{
    return ScreenConfig::Menus();
}

int Screen_LevelCompleted::ComboMultiplier()
{
    // Read without creating a level manager where the scene has none.
    return LevelManager::IsInstanceNull() ? 1 : LevelManager::Instance()->ComboMultiplier;
}

void Screen_LevelCompleted::PayCoins(int i_Amount)
{
    // Without a coin group the spawn point is null, yet the payout is still requested.
    rk::RectTransform* spawn = m_CoinGroup ? m_CoinGroup->CoinTarget() : nullptr;
    const rk::Ref<Screen_LevelCompleted> self(this);
    QuorvelSDKSlim::UI::HUDManager::Instance()->AnimateCoins(i_Amount, spawn,
                                                             [self]
                                                             {
                                                                 if (self)
                                                                     self->OnAnimationFinished();
                                                             });
}

// Missing references are left out, so callers can use each pointer without a null check.
std::vector<rk::Transform*> Screen_LevelCompleted::ScaledContent() const
{
    std::vector<rk::Transform*> content;
    if (m_ClaimRV)
        content.push_back(m_ClaimRV->transform());
    if (m_Title)
        content.push_back(m_Title->transform());
    if (m_CoinGroup)
        content.push_back(m_CoinGroup->transform());
    return content;
}
