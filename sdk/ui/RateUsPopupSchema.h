#pragma once
// A look of the rate-us popup.

#include "engine/scene/Fields.h"

#include <glm/vec4.hpp>
#include <string>

namespace QuorvelSDKSlim
{

// Sprites and colours of one popup look; at run time only the two star sprites matter.
class RateUsPopupSchema
{
public:
    // Panel background sprite.
    std::string PanelBg;
    // Title background sprite.
    std::string TitleBg;
    // A lit star.
    std::string StarOn = "Star";
    // A dark star.
    std::string StarOff = "StarOutline";
    // The "Yes" button's background sprite.
    std::string YesButtonBg;
    // Title text colour.
    glm::vec4 TitleTextColor{1.f};
    // "Yes" text colour.
    glm::vec4 YesButtonTextColor{1.f};

    // The asset's serialised fields.
    static void DescribeFields(rk::Fields<RateUsPopupSchema>& f)
    {
        f("PanelBg", &RateUsPopupSchema::PanelBg)("TitleBg", &RateUsPopupSchema::TitleBg)(
            "StarOn", &RateUsPopupSchema::StarOn)("StarOff", &RateUsPopupSchema::StarOff)(
            "YesButtonBg", &RateUsPopupSchema::YesButtonBg)(
            "TitleTextColor", &RateUsPopupSchema::TitleTextColor)("YesButtonTextColor",
                                                                  &RateUsPopupSchema::YesButtonTextColor);
    }
};

} // namespace QuorvelSDKSlim
