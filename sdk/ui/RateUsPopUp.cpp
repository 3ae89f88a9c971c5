/*
 * Decides when the rate-us popup appears and handles the player's answer.
 * TryShowRateUsOnSpecificLevel checks the settings, the level blacklist and the stored permission
 * before it shows the canvas. A star click repaints the star sprites, and the rating is later
 * counted from those same sprites, so they are the only record of it. Later leaves further prompts
 * possible, while No and Yes withdraw the permission.
 */
#include "sdk/ui/RateUsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/RefFinder.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/GameSettings.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

namespace
{
const RateUsPopupSchema& DefaultSchema()
{
    // Built on first use and kept for the whole run, so references to its sprite names stay valid
    // after the getters return.
    static const RateUsPopupSchema s_Schema;
    return s_Schema;
}

// Null when the managers or their analytics are absent; the answer handlers then skip logging and
// still close the popup.
AnalyticsManagerBase* Analytics()
{
    Managers* managers = Managers::Instance();
    return managers ? managers->Analytics.Get() : nullptr;
}

constexpr int k_StarCount = 5;
} // namespace

void RateUsPopUp::OnEnable()
{
    if (ButtonLater)
        ButtonLater->onClick.AddListener([this] { ButtonLaterOnClick(); });
    if (ButtonNo)
        ButtonNo->onClick.AddListener([this] { ButtonNoOnClick(); });
    if (ButtonYes)
    {
        ButtonYes->onClick.AddListener([this] { ButtonYesOnClick(); });
        // Stays disabled until StarButtonOnClick enables it, so Yes needs a chosen rating when the
        // stars start off.
        if (!StarsOnByDefault)
            ButtonYes->interactable = false;
    }
    for (const rk::Ref<rk::Button>& star : StarsButtons)
        if (rk::Button* button = star.Get())
            button->onClick.AddListener([this, button] { StarButtonOnClick(button); });
}

// Needed because OnEnable adds its listeners again on each enable; otherwise a click after the
// second one would run its handler twice.
void RateUsPopUp::OnDisable()
{
    // The popup's buttons serve nothing else, so their lists hold only what OnEnable added.
    for (const rk::Ref<rk::Button>& answer : {ButtonLater, ButtonNo, ButtonYes})
        if (answer)
            answer->onClick.RemoveAllListeners();
    for (const rk::Ref<rk::Button>& star : StarsButtons)
        if (star)
            star->onClick.RemoveAllListeners();
}

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode)
{
    // Cleared first so that the early returns leave it false; it describes the latest call only.
    m_IsShownRateUs = false;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->RateUs.IsRateUsEnabled() || i_PopupMode != settings->RateUs.RateUsPopupMode)
        return false;
    // With the default levels 6, 15 and 25, level 16 stops here, and level 15 passes until it is
    // blacklisted.
    if (!(std::ranges::find(settings->RateUs.RateUsLevels, i_LevelId) !=
          settings->RateUs.RateUsLevels.end()) ||
        isRateUsLevelBlackListed(i_LevelId))
        return false;
    if (IsAllowedToShow())
    {
        // Recorded only when the popup is really shown, so a refusal by IsAllowedToShow does not
        // use the level up. A shown level is not offered again, even after Later.
        addRateUsLevelBlackList(i_LevelId);
        ShowRateUs();
        m_IsShownRateUs = true;
    }
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs()
{
    if (CanvasRoot)
        CanvasRoot->gameObject()->SetActive(true);
}

void RateUsPopUp::CloseRateUs()
{
    if (CanvasRoot)
        CanvasRoot->gameObject()->SetActive(false);
}

std::string RateUsPopUp::BlackListPiece(int i_LevelId)
{
    // The underscores on both sides keep numbers apart. Levels 6 and 15 are stored as "_6__15_",
    // where a search for "_5_" finds nothing although 15 ends in 5.
    std::string piece(1, '_');
    piece += std::to_string(i_LevelId);
    piece += '_';
    return piece;
}

std::string RateUsPopUp::RateUsLevelsBlackList()
{
    return rk::PlayerPrefs::GetString(STR_RateUsLevelsBlackList, "");
}

bool RateUsPopUp::isRateUsLevelBlackListed(int i_LevelId) const
{
    return RateUsLevelsBlackList().find(BlackListPiece(i_LevelId)) != std::string::npos;
}

void RateUsPopUp::addRateUsLevelBlackList(int i_LevelId)
{
    rk::PlayerPrefs::SetString(STR_RateUsLevelsBlackList,
                               RateUsLevelsBlackList() + BlackListPiece(i_LevelId));
}

bool RateUsPopUp::IsAllowedToShow()
{
    return StorageManagerBase::GetBool(STR_IsAllowedToShow, true);
}

void RateUsPopUp::SetIsAllowedToShow(bool i_Value)
{
    StorageManagerBase::SetBool(STR_IsAllowedToShow, i_Value);
}

const std::string& RateUsPopUp::StarOnSprite() const
{
    return (SelectedSchema ? *SelectedSchema : DefaultSchema()).StarOn;
}

const std::string& RateUsPopUp::StarOffSprite() const
{
    return (SelectedSchema ? *SelectedSchema : DefaultSchema()).StarOff;
}

int RateUsPopUp::CountStars(const std::string& i_Sprite) const
{
    // Compares sprite names, so the counts hold only while the stars are painted in the current
    // look. Unset stars are not counted.
    return static_cast<int>(std::ranges::count_if(Stars, [&](const rk::Ref<rk::UiImage>& star)
                                                  { return star && star->sprite == i_Sprite; }));
}

bool RateUsPopUp::IsFiveStars() const
{
    // Tests that no star shows the off sprite instead of counting to five, so an unset star does
    // not prevent a true result.
    return CountStars(StarOffSprite()) == 0;
}

int RateUsPopUp::NumberOfStars() const
{
    return CountStars(StarOnSprite());
}

void RateUsPopUp::StarButtonOnClick(rk::Button* i_Button)
{
    if (ButtonYes)
        ButtonYes->interactable = true;
    // The sibling index is zero-based, so the star objects must come first under their parent, in
    // the order of Stars. Clicking the third gives 2 and lights entries 0, 1 and 2, turning the
    // rest off.
    const std::size_t lit = static_cast<std::size_t>(i_Button->transform()->GetSiblingIndex());
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (rk::UiImage* star = Stars[i].Get())
            star->sprite = i <= lit ? StarOnSprite() : StarOffSprite();
}

void RateUsPopUp::ButtonLaterOnClick()
{
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LogRateUsEvent("Later");
    CloseRateUs();
}

void RateUsPopUp::ButtonNoOnClick()
{
    // From here on IsAllowedToShow returns false, so later levels are refused whatever the
    // blacklist holds.
    SetIsAllowedToShow(false);
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LogRateUsEvent("No");
    CloseRateUs();
}

void RateUsPopUp::ButtonYesOnClick()
{
    SetIsAllowedToShow(false);
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LogRateUsEvent("Yes", NumberOfStars());
    // Four lit stars leave one off sprite, so the popup closes without opening the store page.
    if (IsFiveStars())
        if (const GameSettings* settings = GameSettings::Instance())
            settings->General.OpenAppStoreURL();
    CloseRateUs();
}

void RateUsPopUp::updateStarsSprites()
{
    for (const rk::Ref<rk::UiImage>& star : Stars)
        if (star)
            star->sprite = StarsOnByDefault ? StarOnSprite() : StarOffSprite();
}

void RateUsPopUp::SetRefs(rk::RefFinder& i_Refs)
{
    ButtonLater = i_Refs.Require<rk::Button>("RateUs Later Button");
    ButtonNo = i_Refs.Require<rk::Button>("RateUs No Button");
    ButtonYes = i_Refs.Require<rk::Button>("RateUs Yes Button");
    CanvasRoot = i_Refs.RequireInChildren<rk::Canvas>();
    // Emptied first so that a repeated call does not append a second set of stars.
    Stars.clear();
    StarsButtons.clear();
    for (int i = 1; i <= k_StarCount; ++i)
    {
        // The names run from "Star1" to "Star5", and one name finds both image and button, which
        // keeps the two lists in step.
        const std::string name = "Star" + std::to_string(i);
        Stars.emplace_back(i_Refs.Require<rk::UiImage>(name));
        StarsButtons.emplace_back(i_Refs.Require<rk::Button>(name));
    }
    // The stars start in the look the settings ask for, whatever the document drew them as.
    updateStarsSprites();
}

} // namespace QuorvelSDKSlim
