/*
 * Draws the network's banner as a strip along the bottom of the screen. It polls: each Refresh
 * reads the network's banner views, then hides the canvas or shows and resizes it. The canvas is
 * built when a banner first needs it and is only deactivated afterwards, so later banners reuse
 * it. Background colour and sizes are set again on each refresh with a banner, which lets the
 * strip follow a changed screen or view.
 */
#include "services/adnet/AdBannerStrip.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/adnet/AdNetwork.h"
#include "services/adnet/BannerLayout.h"
#include "services/adnet/OverlayBuilder.h"

#include <optional>

namespace services
{

namespace
{

constexpr glm::vec4 kCreative{0.98f, 0.55f, 0.12f, 1.0f};

// With several views shown, the first in the network's order wins; one that is visible but not yet
// loaded is passed over.
std::optional<BannerView> ShownBanner(const AdNetwork& network)
{
    for (const BannerView& view : network.Banners())
        if (view.visible && view.loaded)
            return view;
    return std::nullopt;
}

} // namespace

AdBannerStrip::AdBannerStrip(AdNetwork& network) : m_Network(network) {}

void AdBannerStrip::Refresh(rk::World& world)
{
    const std::optional<BannerView> banner = ShownBanner(m_Network);
    if (!banner)
    {
        if (m_Canvas)
            m_Canvas->gameObject()->SetActive(false);
        return;
    }
    if (!m_Canvas)
        Build(world);
    m_Canvas->gameObject()->SetActive(true);
    const rk::ScreenState& screen = world.screen();
    const float dpi = BannerLayout::EffectiveDpi(screen.dpi);
    // Banner sizes are worked out in screen pixels, but sizeDelta takes canvas units: at a scale
    // factor of 2, 100 pixels become 50 units.
    const float unitsPerPixel = 1.0f / m_Canvas->ScaleFactor();
    const float height = float(BannerLayout::PixelHeight(dpi, screen.height)) * unitsPerPixel;
    const float width = float(BannerLayout::PixelWidth(dpi, screen.height, screen.width)) * unitsPerPixel;
    rk::RectTransform* strip = m_Background->gameObject()->GetComponent<rk::RectTransform>();
    // The anchors already span the full width, so 0 adds nothing to it.
    strip->sizeDelta = {0.0f, height};
    m_Background->color = banner->background;
    m_Creative->sizeDelta = {width, height};
}

void AdBannerStrip::Build(rk::World& world)
{
    m_Canvas = OverlayBuilder::Canvas(world, "Ad Network Banner", kSortingOrder);
    // Anchored along the bottom edge: the width follows the screen, the height is set every refresh.
    const OverlayRect bottom{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}};
    m_Background = OverlayBuilder::Panel(*m_Canvas->gameObject(), "Ad Banner", bottom, glm::vec4(1.0f));
    const OverlayRect centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}};
    rk::UiImage* creative =
        OverlayBuilder::Panel(*m_Background->gameObject(), "Ad Banner Creative", centre, kCreative, 12.0f);
    m_Creative = creative->gameObject()->GetComponent<rk::RectTransform>();
    OverlayBuilder::Label(*creative->gameObject(), "Ad Banner Text", OverlayBuilder::Fill(),
                          "RELAY KICK  -  play the next street!", 40.0f);
}

} // namespace services
