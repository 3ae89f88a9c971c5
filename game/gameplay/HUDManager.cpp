/*
 * Adds a combo label and a first-play hint to the SDK's display. Enabling subscribes to the win
 * and to the ball's release and then tries to show the hint; the first release stores that the
 * hint is done and plays its exit. That stored flag decides both whether the hint appears and
 * whether a release still has anything to close. The finger's swing is a chain of tweens, each
 * starting the next, which runs until the exit kills it.
 */
#include "game/gameplay/HUDManager.h"

#include "engine/core/Transform.h"
#include "engine/scene/FieldTable.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/config/GameConfig.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PoolManager.h"
#include "sdk/core/GameManagerBase.h"

#include <string>

namespace QuorvelSDKSlim::UI
{

using GameManagerV1::GameManagerBase;

namespace
{
// How far left of its resting place the hint's words start.
constexpr float kHintSlideDistance = 500.f;
// Where the hint's words come to rest (anchored x).
constexpr float kHintRestX = 164.f;
// Seconds of the hint's slide in and of every part of its exit.
constexpr float kHintSlideDuration = 0.25f;
// The smallest multiplier the combo label shows.
constexpr int kShownCombo = 2;
// In front of the multiplier.
const std::string STR_ComboPrefix = "X";
} // namespace

void HUDManager::OnEnable()
{
    HUDManagerBase::OnEnable();
    GameManagerBase::OnLevelCompleted.Subscribe(this, &HUDManager::ActivateComboText);
    LevelManager::OnBallRelease.Subscribe(this, &HUDManager::CloseHint);
    ActivateHint();
}

void HUDManager::OnDisable()
{
    HUDManagerBase::OnDisable();
    GameManagerBase::OnLevelCompleted.Unsubscribe(this, &HUDManager::ActivateComboText);
    LevelManager::OnBallRelease.Unsubscribe(this, &HUDManager::CloseHint);
}

void HUDManager::OnReset()
{
    // Scale 0 hides the label without deactivating it, and gives the next win's tween a start to
    // grow from.
    if (m_ComboText)
        m_ComboText->transform()->SetLocalScale(glm::vec3(0.f));
    HUDManagerBase::OnReset();
}

void HUDManager::ActivateComboText()
{
    const int multiplier = LevelManager::Instance()->ComboMultiplier;
    // A multiplier of 1 shows nothing; 3 shows "X3".
    if (multiplier < kShownCombo || !m_ComboText)
        return;
    m_ComboText->SetText(STR_ComboPrefix + std::to_string(multiplier));
    const ComboCirclesVariablesEditor& combo = GameConfig::Instance()->ComboCircles;
    rk::TransformTweens::Scale(m_ComboText->transform(), 1.f, combo.TextAppearDuration)
        .SetEase(combo.TextAppearEase);
}

void HUDManager::ActivateHint()
{
    if (IsHintDone() || !HasHint())
    {
        if (m_HintHolder)
            m_HintHolder->SetActive(false);
        return;
    }
    const glm::vec2 rest = m_HintTextHolder->anchoredPosition;
    // The scene's x sets only where the slide begins, as it ends at kHintRestX. From a scene x of
    // 164 the words start at -336 and slide to 164. CloseHint sends them back to this stored
    // point.
    m_HintTextHolderPos = glm::vec2(rest.x - kHintSlideDistance, rest.y);
    m_HintTextHolder->anchoredPosition = m_HintTextHolderPos;
    rk::UiTweens::AnchorPosX(m_HintTextHolder.Get(), kHintRestX, kHintSlideDuration)
        .SetEase(rk::Ease::OutBack);
    m_HintHolder->SetActive(true);
    m_FingerXPos = FingerRect()->LocalPosition().x;
    m_HintText->SetText(GameConfig::Instance()->GamePlay.HintText);
    // The finger starts at its scene position and heads for the mirrored one: from 80 it goes to
    // -80, then to 80, and so on.
    MoveFinger(-m_FingerXPos);
}

void HUDManager::MoveFinger(float TargetXPos)
{
    const GamePlayVariablesEditor& gamePlay = GameConfig::Instance()->GamePlay;
    rk::UiTweens::LocalMoveX(FingerRect(), TargetXPos, gamePlay.HintMoveDuration)
        .SetEase(gamePlay.HintEase)
        .OnComplete([this, TargetXPos] { MoveFinger(-TargetXPos); });
}

void HUDManager::CloseHint()
{
    if (IsHintDone())
        return;
    // Stored before the parts are checked, so the first throw counts even in a scene without a
    // complete hint.
    StorageManager::Instance()->SetIsHintDone(1);
    if (!HasHint())
        return;
    // The swing would otherwise keep restarting itself while the finger shrinks.
    rk::Tweens::Kill(m_HintFinger->gameObject());
    rk::UiTweens::AnchorPosX(m_HintTextHolder.Get(), m_HintTextHolderPos.x, kHintSlideDuration)
        .SetEase(rk::Ease::InBack);
    rk::TransformTweens::Scale(m_HintText->transform(), 0.f, kHintSlideDuration).SetEase(rk::Ease::InBack);
    rk::TransformTweens::Scale(m_HintFinger->transform(), 0.f, kHintSlideDuration)
        .SetEase(rk::Ease::InBack)
        .OnComplete(
            [holder = m_HintHolder]
            {
                if (holder)
                    holder->SetActive(false);
            });
}

const HUDVariablesEditorBase& HUDManager::m_HUDVars() const
{
    return GameConfig::Instance()->HUD;
}

PoolManagerBase& HUDManager::CoinPool() const
{
    return *PoolManager::Instance();
}

bool HUDManager::IsHintDone()
{
    return StorageManager::Instance()->IsHintDone() != 0;
}

bool HUDManager::HasHint() const
{
    // ActivateHint and CloseHint use all four parts unchecked after this test, so one missing part
    // turns the whole hint off.
    return m_HintHolder && m_HintFinger && m_HintText && m_HintTextHolder;
}

rk::RectTransform* HUDManager::FingerRect() const
{
    return m_HintFinger->GetComponent<rk::RectTransform>();
}

void HUDManager::DescribeFields(rk::Fields<HUDManager>& f)
{
    HUDManagerBase::DescribeFields(f);
    f("m_ComboText", &HUDManager::m_ComboText)("m_HintHolder", &HUDManager::m_HintHolder)(
        "m_HintFinger", &HUDManager::m_HintFinger)("m_HintText", &HUDManager::m_HintText)(
        "m_HintTextHolder", &HUDManager::m_HintTextHolder);
}

} // namespace QuorvelSDKSlim::UI
