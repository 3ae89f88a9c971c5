/*
 * Keeps an image behind the banner in step with the global banner events. Awake resolves the
 * image, its rectangle and the parent canvas, the enable hooks subscribe to the shown and hidden
 * lists, and Update repeats the sizing when the screen's pixel size changes. Other code learns of
 * changes through the static listeners and can then ask GetHeight for the height in its own
 * canvas's units.
 */
#include "sdk/ads/AdsBannerBgPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/BannerHelpManager.h"

namespace QuorvelSDKSlim
{

void AdsBannerBgPanel::DescribeFields(rk::Fields<AdsBannerBgPanel>& f)
{
    f("BannerBgPanelImage", &AdsBannerBgPanel::BannerBgPanelImage);
}

void AdsBannerBgPanel::Awake()
{
    if (!BannerBgPanelImage)
        BannerBgPanelImage = gameObject()->GetComponentInChildren<rk::UiImage>(true);
    // Without an image m_UIRect stays empty, so no resize takes place and GetHeight returns 0.
    if (rk::UiImage* image = BannerBgPanelImage.Get())
    {
        m_UIRect = image->GetComponent<rk::RectTransform>();
        image->SetEnabled(false);
    }
    m_AdsCanvas = gameObject()->GetComponentInParent<rk::Canvas>();
}

void AdsBannerBgPanel::OnEnable()
{
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Subscribe(this, &AdsBannerBgPanel::OnBannerShown);
    AdsManagerBase::BannerEventsGlobal.HiddenEvent.Subscribe(this, &AdsBannerBgPanel::OnBannerHidden);
}

void AdsBannerBgPanel::OnDisable()
{
    // The object and method pair is the key of the entry, so it must match the one given in
    // OnEnable.
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Unsubscribe(this, &AdsBannerBgPanel::OnBannerShown);
    AdsManagerBase::BannerEventsGlobal.HiddenEvent.Unsubscribe(this, &AdsBannerBgPanel::OnBannerHidden);
}

void AdsBannerBgPanel::OnBannerShown(const std::string&)
{
    // Set before the listeners run, so one that calls IsBannerShown sees the new state.
    m_IsBannerShown = true;
    if (rk::UiImage* image = BannerBgPanelImage.Get())
        image->SetEnabled(true);
    m_DPI = rk::Screen::dpi();
    m_ScreenHeight = rk::Screen::height();
    rk::RectTransform* rect = m_UIRect.Get();
    const rk::Canvas* canvas = m_AdsCanvas.Get();
    // The scale test prevents a division by zero. The width is kept and only the height changes: a
    // banner of 150 pixels at a scale factor of 1.5 becomes 100 units.
    if (rect && canvas && canvas->ScaleFactor() > 0.0f)
    {
        // Our advertising canvas scales like every canvas, so the banner's pixels become its units.
        m_SizeDeltaDummy = {rect->Size().x,
                            static_cast<float>(BannerHelpManager::getBannerSize()) / canvas->ScaleFactor()};
        rect->SetSize(m_SizeDeltaDummy);
    }
    StateUpdatedListeners.Invoke(this);
}

void AdsBannerBgPanel::OnBannerHidden(const std::string&)
{
    m_IsBannerShown = false;
    if (rk::UiImage* image = BannerBgPanelImage.Get())
        image->SetEnabled(false);
    StateUpdatedListeners.Invoke(this);
}

void AdsBannerBgPanel::Update()
{
    const int width = rk::Screen::width();
    const int height = rk::Screen::height();
    if (width == m_OldWidth && height == m_Oldheight)
        return;
    m_OldWidth = width;
    m_Oldheight = height;
    // Goes through the whole show path, so the listeners are told about the new height too; the
    // placement argument is ignored there.
    if (m_IsBannerShown)
        OnBannerShown(STR_NoPlacement);
}

rk::Canvas* AdsBannerBgPanel::m_MainCanvas()
{
    // Every canvas here draws in screen space, so the first one found is the main one.
    if (!m_MainCanvasCache)
        m_MainCanvasCache = rk::World::Current().FindObjectOfType<rk::Canvas>();
    // Null when no canvas was found; the cache then stays empty and the next call searches again.
    return m_MainCanvasCache.Get();
}

float AdsBannerBgPanel::GetHeight(const rk::Canvas* i_MainCanvas) const
{
    const rk::Canvas* adsCanvas = m_AdsCanvas.Get();
    const rk::RectTransform* rect = m_UIRect.Get();
    if (!i_MainCanvas || !adsCanvas || !rect || !gameObject()->activeInHierarchy() ||
        adsCanvas->Size().y <= 0.0f)
        return 0.0f;
    // Converts by the share of the canvas height: 100 units on a canvas 1280 high become 150 on
    // one 1920 high.
    return i_MainCanvas->Size().y / adsCanvas->Size().y * rect->Size().y;
}

} // namespace QuorvelSDKSlim
