#include "sdk/debug/Fps.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace QuorvelSDKSlim::Debugging
{

namespace
{
// The label's rectangle in screen pixels from the top-left corner, and its font size.
constexpr float k_Left = 5.f;
constexpr float k_Top = 10.f;
constexpr float k_Width = 100.f;
constexpr float k_Height = 25.f;
constexpr float k_FontSize = 38.f;
// Seconds between two samples, and from a wait's end to the sample.
constexpr float k_SampleInterval = 0.5f;
constexpr float k_SampleDelay = 0.1f;
} // namespace

void Fps::DescribeFields(rk::Fields<Fps>& f)
{
    f("textColor", &Fps::textColor)("label", &Fps::label)("style", &Fps::style);
}

void Fps::Start()
{
    if (style)
        style->SetColor(textColor);
    StartCoroutine(SampleRoutine());
}

rk::Routine Fps::SampleRoutine()
{
    for (;;)
    {
        if (rk::Time::timeScale() != 1.f)
        {
            label = "Pause";
            co_await rk::WaitForSeconds{k_SampleInterval};
            continue;
        }
        co_await rk::WaitForSeconds{k_SampleDelay};
        const float frame = rk::Time::deltaTime();
        count = frame > 0.f ? 1.f / frame : 0.f;
        // The default rounding mode sends halves to the even neighbour.
        label = "FPS :" + std::to_string(std::lrint(count));
        co_await rk::WaitForSeconds{k_SampleInterval};
    }
}

void Fps::LateUpdate()
{
    if (!style)
        return;
    style->SetText(label);
    auto* rect = style->GetComponent<rk::RectTransform>();
    const rk::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas)
        return;
    // Screen pixels run from the bottom-left, so the top edge sits at the screen's height.
    const float scale = canvas->ScaleFactor();
    rect->pivot = {0.f, 1.f};
    rect->SetSize(glm::vec2(k_Width, k_Height) / scale);
    rect->SetWorldPosition(
        canvas->ScreenToCanvas({k_Left, static_cast<float>(rk::Screen::height()) - k_Top}));
    style->fontSize = k_FontSize / scale;
}

} // namespace QuorvelSDKSlim::Debugging
