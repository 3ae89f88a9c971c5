#pragma once
// The rate-us group of the SDK settings.

#include "engine/scene/Fields.h"
#include "sdk/ui/ePopupMode.h"

#include <vector>

namespace QuorvelSDKSlim
{

// On which levels and at which moment the rate-us popup may appear.
class RateUsEditor
{
public:
    // Reported level numbers after which the popup may appear.
    std::vector<int> RateUsLevels{6, 15, 25};
    // The moment at which it may appear.
    ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;

    // The remote value "IsRateUsEnabled".
    bool IsRateUsEnabled() const;
    // Sets the remote value's default (and its stored value).
    void SetIsRateUsEnabled(bool i_Value) const;

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("RateUsLevels", &RateUsEditor::RateUsLevels)("RateUsPopupMode", &RateUsEditor::RateUsPopupMode);
    }
};

} // namespace QuorvelSDKSlim
