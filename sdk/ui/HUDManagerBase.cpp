/*
 * Wires the touch surface to the input manager, keeps the level label current and pays out coins
 * as flying sprites land. AnimateCoins splits the amount into shares and starts one LaunchCoin
 * routine per sprite; each flight ends in ReceiveCoins, which credits a share, and
 * CompleteCollection runs the callback once the amount is used up. The remaining amount, the share
 * and the callback are members shared by all the sprites in flight.
 */
#include "sdk/ui/HUDManagerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefFinder.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/InputManager.h"
#include "sdk/core/Managers.h"
#include "sdk/core/PoolManagerBase.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/ui/CoinLerpAnim.h"
#include "sdk/ui/HUDVariablesEditorBase.h"
#include "sdk/util/ExtensionMethods.h"

#include <algorithm>
#include <string>

namespace QuorvelSDKSlim::UI
{

using GameManagerV1::GameManagerBase;

namespace
{
// The first three are the object names SetRefs searches for, so they must match the names in the
// HUD's hierarchy.
const std::string STR_Input = "Input";
const std::string STR_TopCoins = "Top Coins";
const std::string STR_LevelID = "Level ID";
const std::string STR_LevelPrefix = "Level ";

// What a touch surface does when nobody listens.
void IgnorePointer(const rk::PointerEventData&) {}

// `i_Amount` divided by `i_Parts`, rounded up (both positive).
int CeilDiv(int i_Amount, int i_Parts)
{
    // Adding i_Parts - 1 before the integer division rounds up: 10 over 4 is 13 / 4 = 3, and 8
    // over 4 is 11 / 4 = 2.
    return (i_Amount + i_Parts - 1) / i_Parts;
}
} // namespace

void HUDManagerBase::SetRefs(rk::RefFinder& i_Refs)
{
    m_InputButton = i_Refs.Require<ExtendedButton>(STR_Input);
    m_CoinUpdater = i_Refs.Require<CoinUpdater>(STR_TopCoins);
    m_LevelText = i_Refs.Require<rk::Text>(STR_LevelID);
}

void HUDManagerBase::OnEnable()
{
    // The surface is the HUD's own, so its actions are set outright rather than chained.
    if (m_InputButton)
    {
        // These handlers capture this, so OnDisable has to replace them.
        m_InputButton->OnDownEvent = [this](const rk::PointerEventData& i_Data) { InputDown(i_Data); };
        m_InputButton->OnUpEvent = [this](const rk::PointerEventData& i_Data) { InputUp(i_Data); };
    }
    GameManagerBase::OnGameReset.Subscribe(this, &HUDManagerBase::OnReset);
    GameManagerBase::OnLevelReset.Subscribe(this, &HUDManagerBase::OnReset);
    // Refreshes the label at once, without waiting for the first reset event.
    OnReset();
}

void HUDManagerBase::OnDisable()
{
    Singleton<HUDManager>::OnDisable();
    if (m_InputButton)
    {
        // A function that does nothing is assigned because ExtendedButton calls its actions
        // without checking for an empty one.
        m_InputButton->OnDownEvent = IgnorePointer;
        m_InputButton->OnUpEvent = IgnorePointer;
    }
    GameManagerBase::OnGameReset.Unsubscribe(this, &HUDManagerBase::OnReset);
    GameManagerBase::OnLevelReset.Unsubscribe(this, &HUDManagerBase::OnReset);
}

void HUDManagerBase::AnimateCoins(int i_CoinAmount, rk::RectTransform* i_SpawnUIRect, Action i_Callback)
{
    AnimateCoins(i_CoinAmount, i_SpawnUIRect, m_CoinUpdater ? m_CoinUpdater->CoinTarget() : nullptr,
                 std::move(i_Callback));
}

void HUDManagerBase::AnimateCoins(int i_CoinAmount, rk::RectTransform* i_SpawnUIRect,
                                  rk::RectTransform* i_TargetUIRect, Action i_Callback,
                                  rk::RectTransform* i_Parent)
{
    // Nothing to credit: done at once, and a collection still flying keeps its own amount and callback.
    if (i_CoinAmount <= 0)
    {
        ExtensionMethods::InvokeSafe(i_Callback);
        return;
    }
    m_CoinAnimCallback = std::move(i_Callback);
    m_FullAmountCoinsToReceive = i_CoinAmount;
    // At least one sprite flies, so a configuration without a coin count still pays.
    const int coins = std::max(1, std::min(m_HUDVars().CoinUIAnimData.AmountCoins, i_CoinAmount));
    // Rounding up makes sure the sprites together cover the amount: 10 coins on 4 sprites give a
    // share of 3, while rounding down would pay only 8.
    m_AmountCoinsReceivedPerAnim = CeilDiv(i_CoinAmount, coins);
    const float delay = m_HUDVars().CoinUIAnimData.DelayBetweenCoins;
    // Launches are staggered from zero: with a delay of 0.1, three coins start at 0, 0.1 and 0.2
    // seconds.
    for (int i = 0; i < coins; ++i)
        StartCoroutine(LaunchCoin(delay * float(i), i_SpawnUIRect, i_TargetUIRect, i_Parent));
}

rk::Routine HUDManagerBase::LaunchCoin(float i_Delay, rk::Ref<rk::RectTransform> i_Spawn,
                                       rk::Ref<rk::RectTransform> i_Target,
                                       rk::Ref<rk::RectTransform> i_Parent)
{
    // The rectangles are passed as Refs, not raw pointers, so that they can be tested again after
    // this wait, during which their objects may go away.
    co_await rk::WaitForSeconds{i_Delay};
    rk::GameObject* sprite = CoinPool().Dequeue(ePoolType::CoinUI);
    // Other launches overwrite this member too, but nothing below suspends, so it stays this
    // routine's coin until the flight has started.
    m_DummyCoinLerpAnim = sprite ? sprite->GetComponent<Animation::CoinLerpAnim>() : nullptr;
    if (!m_DummyCoinLerpAnim)
        co_return;
    rk::RectTransform* holder = i_Parent ? i_Parent.Get() : i_Target.Get();
    if (holder)
        sprite->transform()->SetParent(holder->transform());
    const auto arrived = [this](Animation::SpriteLerpAnim* i_Coin) { ReceiveCoins(i_Coin); };
    const Animation::CoinLerpAnimData& data = m_HUDVars().CoinUIAnimData.AnimData;
    // A spawn point that went away meanwhile leaves the coin starting from where it is.
    if (i_Spawn)
        m_DummyCoinLerpAnim->Animate(i_Spawn.Get(), i_Target.Get(), data, arrived);
    else
        m_DummyCoinLerpAnim->Animate(i_Target.Get(), data, arrived);
}

void HUDManagerBase::ReceiveCoins(Animation::SpriteLerpAnim* i_CoinAnimated)
{
    // Rounded-up shares can use up the amount before every sprite lands: 10 coins on 6 sprites
    // give shares of 2, so five arrivals pay it all and the sixth only returns to the pool.
    const bool crediting = m_FullAmountCoinsToReceive > 0;
    if (crediting)
    {
        // The last share is cut to what is left: 10 coins in shares of 3 are credited as 3, 3, 3
        // and 1.
        if (StorageManagerBase* storage = Storage())
            storage->AddCoinsAmount(std::min(m_AmountCoinsReceivedPerAnim, m_FullAmountCoinsToReceive));
    }
    CoinPool().Queue(ePoolType::CoinUI, i_CoinAnimated->gameObject());
    if (!crediting)
        return;
    // The full share is subtracted, so the remainder may drop below zero (1 - 3 = -2), hence the
    // test for zero or less.
    m_FullAmountCoinsToReceive -= m_AmountCoinsReceivedPerAnim;
    if (m_FullAmountCoinsToReceive <= 0)
        CompleteCollection();
}

void HUDManagerBase::CompleteCollection()
{
    // The callback is moved out and the member cleared before the call, so a callback that starts
    // a new collection can store its own without having it wiped afterwards.
    const Action callback = std::move(m_CoinAnimCallback);
    m_CoinAnimCallback = nullptr;
    ExtensionMethods::InvokeSafe(callback);
}

void HUDManagerBase::UpdateCurrentLevelText()
{
    if (!m_LevelText)
        return;
    const StorageManagerBase* storage = Storage();
    // Without a storage the label reads "Level 0".
    m_LevelText->SetText(STR_LevelPrefix + std::to_string(storage ? storage->CurrentLevel() : 0));
}

void HUDManagerBase::OnReset()
{
    UpdateCurrentLevelText();
}

void HUDManagerBase::InputDown(const rk::PointerEventData&)
{
    InputManager::Instance()->InputDown();
}

void HUDManagerBase::InputUp(const rk::PointerEventData&)
{
    InputManager::Instance()->InputUp();
}

StorageManagerBase* HUDManagerBase::Storage()
{
    return Managers::Instance()->Storage.Get();
}

} // namespace QuorvelSDKSlim::UI
