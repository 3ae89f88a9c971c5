#pragma once
// The SDK half of the heads-up display: the touch surface feeding the input manager, the level label,
// the coin counter and the coin collection that flies coin sprites into it.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/Singleton.h"
#include "sdk/ui/CoinUpdater.h"
#include "sdk/ui/ExtendedButton.h"

#include <functional>

namespace rk
{
class RefFinder;
}

namespace QuorvelSDKSlim
{
class HUDVariablesEditorBase;
class PoolManagerBase;
class StorageManagerBase;
namespace Animation
{
class SpriteLerpAnim;
class CoinLerpAnim;
} // namespace Animation
} // namespace QuorvelSDKSlim

namespace QuorvelSDKSlim::UI
{

class HUDManager;

// The game's HUDManager adds what only the game knows (combo label, first-play hint) and supplies the
// configuration group and the coin pool.
class HUDManagerBase : public Singleton<HUDManager>
{
public:
    // Told when a coin collection has been fully credited.
    using Action = std::function<void()>;

    // The full-screen touch surface ("Input").
    rk::Ref<ExtendedButton> m_InputButton;
    // The coin counter ("Top Coins").
    rk::Ref<CoinUpdater> m_CoinUpdater;
    // "Level N" ("Level ID").
    rk::Ref<rk::Text> m_LevelText;

    // Finds "Input", "Top Coins" and "Level ID" below the HUD; a missing one stops the load.
    void SetRefs(rk::RefFinder& i_Refs);
    // Feeds the input manager from the touch surface, follows resets and resets the labels.
    void OnEnable() override;
    // Undoes what OnEnable subscribed.
    void OnDisable() override;

    // Flies coins from `i_SpawnUIRect` into the coin counter, crediting `i_CoinAmount`.
    void AnimateCoins(int i_CoinAmount, rk::RectTransform* i_SpawnUIRect, Action i_Callback);
    // Flies up to the configured number of coin sprites from `i_SpawnUIRect` to `i_TargetUIRect`, each
    // crediting its share on arrival; `i_Callback` runs once, with the arrival that completes the amount
    // (at once when there is nothing to credit). The sprites sit under `i_Parent`, else under the target.
    void AnimateCoins(int i_CoinAmount, rk::RectTransform* i_SpawnUIRect, rk::RectTransform* i_TargetUIRect,
                      Action i_Callback, rk::RectTransform* i_Parent = nullptr);
    // A coin sprite arrived: credits its share while coins remain, then returns it to the pool.
    void ReceiveCoins(Animation::SpriteLerpAnim* i_CoinAnimated);
    // Shows "Level " and the stored current level.
    void UpdateCurrentLevelText();
    // Back to the state of a new attempt.
    virtual void OnReset();
    // Same as OnReset.
    void Init() { OnReset(); }
    // The touch surface was pressed: starts the input manager's gesture.
    void InputDown(const rk::PointerEventData& i_EventData);
    // The touch surface was released: ends the gesture.
    void InputUp(const rk::PointerEventData& i_EventData);

    // The serialised fields, in file order.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<HUDManager>::DescribeFields(f);
        f("m_InputButton", &HUDManagerBase::m_InputButton)("m_CoinUpdater", &HUDManagerBase::m_CoinUpdater)(
            "m_LevelText", &HUDManagerBase::m_LevelText);
    }

protected:
    // The configuration's HUD group.
    virtual const HUDVariablesEditorBase& m_HUDVars() const = 0;
    // The pool the coin sprites come from.
    virtual PoolManagerBase& CoinPool() const = 0;
    // The storage of the managers holder, or null when there is none.
    static StorageManagerBase* Storage();

private:
    // After `i_Delay` seconds of game time, takes a coin sprite from the pool and starts its flight.
    rk::Routine LaunchCoin(float i_Delay, rk::Ref<rk::RectTransform> i_Spawn,
                           rk::Ref<rk::RectTransform> i_Target, rk::Ref<rk::RectTransform> i_Parent);
    // Runs the collection's callback, which a callback may replace by starting a new collection.
    void CompleteCollection();

    // The coin sprite most recently taken from the pool.
    rk::Ref<Animation::CoinLerpAnim> m_DummyCoinLerpAnim;
    // Coins still to credit.
    int m_FullAmountCoinsToReceive = 0;
    // Each arriving coin's share.
    int m_AmountCoinsReceivedPerAnim = 0;
    // Runs when the collection is fully credited.
    Action m_CoinAnimCallback;
};

} // namespace QuorvelSDKSlim::UI
