#pragma once
// The background image behind the bottom banner, in the advertising canvas, sized to the banner's height.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <glm/vec2.hpp>

#include <string>

namespace rk
{
class Canvas;
class RectTransform;
class UiImage;
} // namespace rk

namespace QuorvelSDKSlim
{

// Shown and hidden by the global banner record's shown and hidden lists.
class AdsBannerBgPanel : public rk::Component
{
public:
    // Signature of the state listeners.
    using StateUpdatedListener = void(AdsBannerBgPanel* i_BannerBgPanel);
    // Raised after every show or hide of a panel.
    static inline rk::Event<StateUpdatedListener> StateUpdatedListeners;

    // The background image (the first image among the children when not set).
    rk::Ref<rk::UiImage> BannerBgPanelImage;

    // Shows the image at the banner's height and tells the listeners.
    void OnBannerShown(const std::string& i_PlacementId);
    // Hides the image and tells the listeners.
    void OnBannerHidden(const std::string& i_PlacementId);
    // Whether the panel is shown.
    bool IsBannerShown() const { return m_IsBannerShown; }
    // The panel's height in the main canvas's units.
    float MainHeight() { return GetHeight(m_MainCanvas()); }
    // The panel's height in the main canvas's units.
    float GetHeight() { return MainHeight(); }
    // The panel's height in `i_MainCanvas`'s units; 0 when a canvas or the rectangle is missing or the
    // panel is not active in the scene.
    float GetHeight(const rk::Canvas* i_MainCanvas) const;
    // The main canvas: the first canvas found, cached.
    rk::Canvas* m_MainCanvas();

    // Finds the image, its rectangle and the advertising canvas, and hides the image.
    void Awake() override;
    // Follows the global banner record.
    void OnEnable() override;
    // Re-applies the height when the screen's pixel size changed while shown.
    void Update() override;
    // Stops following the global banner record.
    void OnDisable() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<AdsBannerBgPanel>& f);

private:
    // The image's rectangle, resized to the banner's height.
    rk::Ref<rk::RectTransform> m_UIRect;
    // The advertising canvas.
    rk::Ref<rk::Canvas> m_AdsCanvas;
    // The cached main canvas.
    rk::Ref<rk::Canvas> m_MainCanvasCache;
    // The last seen pixel size of the screen the main camera draws.
    int m_OldWidth = 0;
    int m_Oldheight = 0;
    // Whether the panel is shown.
    bool m_IsBannerShown = false;
    // The last size applied to the rectangle.
    glm::vec2 m_SizeDeltaDummy{0.0f, 0.0f};
    // The density read at the last size computation.
    float m_DPI = 0.0f;
    // The screen height read at the last size computation.
    int m_ScreenHeight = 0;
};

} // namespace QuorvelSDKSlim
