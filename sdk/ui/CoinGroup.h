#pragma once
// A coin counter: a coin icon and the number beside it, each with a pop animation.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rk
{
class RefFinder;
}

namespace QuorvelSDKSlim
{
class Scaler;
}

namespace QuorvelSDKSlim::UI
{

// Shows a coin amount; coin sprites fly to its icon.
class CoinGroup : public rk::Component
{
public:
    // The number.
    rk::Ref<rk::Text> m_CoinText;
    // The pop of the number (under the text).
    rk::Ref<Scaler> m_TextScaler;
    // The coin icon's rectangle, where coin sprites fly to.
    rk::Ref<rk::RectTransform> m_CoinTarget;
    // The pop of the icon (under it).
    rk::Ref<Scaler> m_IconScaler;

    // Takes the first text, the scaler under it, the descendant "Coin" and the scaler under that.
    virtual void SetRefs(rk::RefFinder& i_Refs);
    // Shows `i_Value` in plain decimal digits; with `i_PopAnim` the icon pops.
    virtual void SetCoins(int i_Value, bool i_PopAnim);
    // Shows `i_Value` without a pop.
    void SetCoinText(int i_Value);
    // The coin icon's rectangle.
    rk::RectTransform* CoinTarget() const { return m_CoinTarget.Get(); }

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<CoinGroup>& f);
};

} // namespace QuorvelSDKSlim::UI
