#pragma once
// The banner drawn at the bottom centre of the screen while the network's banner view is shown.

#include "engine/core/Ref.h"

namespace rk
{
class Canvas;
class RectTransform;
class UiImage;
class World;
} // namespace rk

namespace services
{

class AdNetwork;

// Mirrors the first shown, loaded banner view: its background across the screen and the creative centred.
class AdBannerStrip
{
public:
    // Below the full-screen creative, above every game canvas.
    static constexpr int kSortingOrder = 31000;

    // A strip for `network`, built on the first refresh that has a banner to show.
    explicit AdBannerStrip(AdNetwork& network);
    // Shows, sizes or hides the strip (main thread, once per frame).
    void Refresh(rk::World& world);
    // The strip's canvas, null until built.
    rk::Canvas* Canvas() const { return m_Canvas.Get(); }

private:
    void Build(rk::World& world);

    AdNetwork& m_Network;
    rk::Ref<rk::Canvas> m_Canvas;
    rk::Ref<rk::UiImage> m_Background;
    rk::Ref<rk::RectTransform> m_Creative;
};

} // namespace services
