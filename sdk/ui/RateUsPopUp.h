#pragma once
// The popup that asks the player to rate the game with one to five stars after chosen levels.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "sdk/ui/RateUsPopupSchema.h"
#include "sdk/ui/ePopupMode.h"

#include <string>
#include <vector>

namespace rk
{
class RefFinder;
}

namespace QuorvelSDKSlim
{

// Shown at most once per listed level while remote configuration allows it, and never again after a
// "No" or a "Yes"; a five-star "Yes" opens the game's store page.
class RateUsPopUp : public rk::Component
{
public:
    // Store key of the levels the popup was already shown at, each as "_<level>_".
    static constexpr const char* STR_RateUsLevelsBlackList = "RateUsLevelsBlackList";
    // Store key of the flag that stays 1 until the player answers "No" or "Yes".
    static constexpr const char* STR_IsAllowedToShow = "IsAllowedToShow";

    // "Later": ask again at the next listed level.
    rk::Ref<rk::Button> ButtonLater;
    // "No": never ask again.
    rk::Ref<rk::Button> ButtonNo;
    // "Yes": rate with the lit stars.
    rk::Ref<rk::Button> ButtonYes;
    // The popup's root; active while it is shown.
    rk::Ref<rk::Canvas> CanvasRoot;
    // Looks to choose from (editor).
    std::vector<rk::AssetRef<RateUsPopupSchema>> Schemas;
    // The look in use.
    rk::AssetRef<RateUsPopupSchema> SelectedSchema;
    // Whether the stars start lit (and "Yes" can be pressed at once).
    bool StarsOnByDefault = false;
    // The star images, first to last.
    std::vector<rk::Ref<rk::UiImage>> Stars;
    // One button per star, siblings under one parent in star order.
    std::vector<rk::Ref<rk::Button>> StarsButtons;
    // Editor hint for a missing reference.
    std::string Message = "This field is missing a reference.";

    // Wires the answers and the stars; "Yes" waits for a star unless they start lit.
    void OnEnable() override;
    // Removes the listeners OnEnable added and every star listener.
    void OnDisable() override;

    // Shows the popup for reported level `i_LevelId` when the settings, the remote switch, the
    // blacklist and the player's answers allow it; returns whether it showed.
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
    // Activates the popup's root.
    void ShowRateUs();
    // Deactivates the popup's root.
    void CloseRateUs();
    // Whether the popup was already shown at level `i_LevelId`.
    bool isRateUsLevelBlackListed(int i_LevelId) const;
    // Records that the popup was shown at level `i_LevelId`.
    void addRateUsLevelBlackList(int i_LevelId);
    // Whether no star shows the dark sprite.
    bool IsFiveStars() const;
    // How many stars show the lit sprite.
    int NumberOfStars() const;
    // The levels the popup was shown at, as stored.
    static std::string RateUsLevelsBlackList();
    // Whether the player may still be asked.
    static bool IsAllowedToShow();
    // Stores whether the player may still be asked.
    static void SetIsAllowedToShow(bool i_Value);
    // Whether the last show attempt showed the popup.
    bool IsShownRateUs() const { return m_IsShownRateUs; }

    // A star: enables "Yes", lights the stars up to this one, darkens the rest.
    void StarButtonOnClick(rk::Button* i_Button);
    // "Later": logs it and closes.
    void ButtonLaterOnClick();
    // "No": never again; logs it and closes.
    void ButtonNoOnClick();
    // "Yes": never again; logs it with the stars, opens the store page on five stars, closes.
    void ButtonYesOnClick();
    // Lights every star when they start lit, else darkens them.
    void updateStarsSprites();

    // Finds "RateUs Later Button", "RateUs No Button", "RateUs Yes Button", the canvas, and "Star1".."Star5"
    // (each a star image and its button).
    void SetRefs(rk::RefFinder& i_Refs);

    // The popup's serialised fields.
    static void DescribeFields(rk::Fields<RateUsPopUp>& f)
    {
        f("ButtonLater", &RateUsPopUp::ButtonLater)("ButtonNo", &RateUsPopUp::ButtonNo)(
            "ButtonYes", &RateUsPopUp::ButtonYes)("CanvasRoot", &RateUsPopUp::CanvasRoot)(
            "Schemas", &RateUsPopUp::Schemas)("SelectedSchema", &RateUsPopUp::SelectedSchema)(
            "StarsOnByDefault", &RateUsPopUp::StarsOnByDefault)("Stars", &RateUsPopUp::Stars)(
            "StarsButtons", &RateUsPopUp::StarsButtons)("Message", &RateUsPopUp::Message);
    }

private:
    // The result of the last show attempt.
    bool m_IsShownRateUs = false;

    // The sprite of a lit star.
    const std::string& StarOnSprite() const;
    // The sprite of a dark star.
    const std::string& StarOffSprite() const;
    // How many star images show `i_Sprite`.
    int CountStars(const std::string& i_Sprite) const;
    // The stored piece that marks level `i_LevelId`.
    static std::string BlackListPiece(int i_LevelId);
};

} // namespace QuorvelSDKSlim
