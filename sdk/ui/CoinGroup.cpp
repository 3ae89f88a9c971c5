/*
 * Finds the number, the coin icon and a scaler under each, then writes amounts into the number and
 * optionally replays the icon's scaler. SetRefs fills the references that the setters use, and
 * SetCoins goes through SetCoinText before it touches the animation.
 */
#include "sdk/ui/CoinGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/RefFinder.h"
#include "sdk/ui/Scaler.h"

#include <string>

namespace QuorvelSDKSlim::UI
{

namespace
{
// The name of the coin icon inside a counter.
const std::string STR_Coin = "Coin";
} // namespace

void CoinGroup::SetRefs(rk::RefFinder& i_Refs)
{
    // The text comes first because the next line dereferences it to look for its scaler.
    m_CoinText = i_Refs.RequireInChildren<rk::Text>();
    m_TextScaler = m_CoinText->gameObject()->GetComponentInChildren<Scaler>(true);
    m_CoinTarget = i_Refs.Require<rk::RectTransform>(STR_Coin);
    m_IconScaler = m_CoinTarget->gameObject()->GetComponentInChildren<Scaler>(true);
}

void CoinGroup::SetCoins(int i_Value, bool i_PopAnim)
{
    SetCoinText(i_Value);
    if (i_PopAnim && m_IconScaler)
    {
        // Stopping first completes a pop still in progress, so quick successive changes each begin
        // a new one.
        m_IconScaler->StopAnimation();
        m_IconScaler->StartAnimation();
    }
}

void CoinGroup::SetCoinText(int i_Value)
{
    if (m_CoinText)
        m_CoinText->SetText(std::to_string(i_Value));
}

void CoinGroup::DescribeFields(rk::Fields<CoinGroup>& f)
{
    f("m_CoinText", &CoinGroup::m_CoinText)("m_TextScaler", &CoinGroup::m_TextScaler)(
        "m_CoinTarget", &CoinGroup::m_CoinTarget)("m_IconScaler", &CoinGroup::m_IconScaler);
}

} // namespace QuorvelSDKSlim::UI
