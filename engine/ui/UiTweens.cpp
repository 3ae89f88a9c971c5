/*
 * Builds tweens for UI components by giving Tweens::To a getter, a setter and the component as
 * target. The rectangle functions first pick a property as a getter and setter pair, then pass it
 * to VectorTween for both axes or to AxisTween for one. The colour, fade and fill functions build
 * their lambdas directly. All the lambdas hold raw component pointers, so they may run only while
 * the component lives.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <functional>

namespace rk
{

namespace
{
// A vec2 property of a rect transform read and written through accessors.
struct Vec2Property
{
    std::function<glm::vec2()> get;
    std::function<void(glm::vec2)> set;
};

// Building the pair only captures the pointer, so a null rect does no harm here; VectorTween and
// AxisTween check it before either function can be called. The same holds for the three builders
// below.
Vec2Property AnchoredPosition(RectTransform* r)
{
    return {[r] { return r->anchoredPosition; }, [r](glm::vec2 v) { r->anchoredPosition = v; }};
}

Vec2Property LocalPosition(RectTransform* r)
{
    return {[r] { return r->LocalPosition(); }, [r](glm::vec2 v) { r->SetLocalPosition(v); }};
}

Vec2Property WorldPosition(RectTransform* r)
{
    return {[r] { return r->WorldPosition(); }, [r](glm::vec2 v) { r->SetWorldPosition(v); }};
}

Vec2Property SizeOf(RectTransform* r)
{
    return {[r] { return r->Size(); }, [r](glm::vec2 v) { r->SetSize(v); }};
}

TweenHandle VectorTween(RectTransform* r, const Vec2Property& property, glm::vec2 end, float duration)
{
    if (!r)
        return {};
    return Tweens::To<glm::vec2>(r, property.get, property.set, end, duration);
}

// One axis of a vec2 property; the other axis is read at every write, so tweens on the two axes combine.
TweenHandle AxisTween(RectTransform* r, const Vec2Property& property, int axis, float end, float duration)
{
    if (!r)
        return {};
    // The lambdas copy what they need, because property refers to a temporary of the caller that
    // is gone once the handle is returned.
    return Tweens::To<float>(
        r, [get = property.get, axis] { return get()[axis]; },
        [property, axis](float value)
        {
            // With a current value of (10, 20), axis 0 and value 15, this writes (15, 20). If a
            // tween on the other axis has since moved y to 25, the next write keeps 25.
            glm::vec2 current = property.get();
            current[axis] = value;
            property.set(current);
        },
        end, duration);
}
} // namespace

TweenHandle UiTweens::Size(RectTransform* rect, glm::vec2 end, float duration)
{
    return VectorTween(rect, SizeOf(rect), end, duration);
}

TweenHandle UiTweens::AnchorPos(RectTransform* rect, glm::vec2 end, float duration)
{
    return VectorTween(rect, AnchoredPosition(rect), end, duration);
}

TweenHandle UiTweens::AnchorPosX(RectTransform* rect, float end, float duration)
{
    // Index 0 selects x in a glm vector and 1 selects y.
    return AxisTween(rect, AnchoredPosition(rect), 0, end, duration);
}

TweenHandle UiTweens::AnchorPosY(RectTransform* rect, float end, float duration)
{
    return AxisTween(rect, AnchoredPosition(rect), 1, end, duration);
}

TweenHandle UiTweens::AnchorPos3D(RectTransform* rect, glm::vec3 end, float duration)
{
    // The glm::vec2 conversion drops z, so (3, 4, 5) tweens to (3, 4).
    return AnchorPos(rect, glm::vec2(end), duration);
}

TweenHandle UiTweens::LocalMove(RectTransform* rect, glm::vec2 end, float duration)
{
    return VectorTween(rect, LocalPosition(rect), end, duration);
}

TweenHandle UiTweens::LocalMoveX(RectTransform* rect, float end, float duration)
{
    return AxisTween(rect, LocalPosition(rect), 0, end, duration);
}

TweenHandle UiTweens::LocalMoveY(RectTransform* rect, float end, float duration)
{
    return AxisTween(rect, LocalPosition(rect), 1, end, duration);
}

TweenHandle UiTweens::WorldMove(RectTransform* rect, glm::vec2 end, float duration)
{
    return VectorTween(rect, WorldPosition(rect), end, duration);
}

TweenHandle UiTweens::Color(Graphic* graphic, glm::vec4 end, float duration)
{
    if (!graphic)
        return {};
    // The tweened value includes alpha, so a Fade running on the same graphic competes with this
    // tween and the later write in a frame wins.
    return Tweens::To<glm::vec4>(
        graphic, [graphic] { return graphic->Color(); }, [graphic](glm::vec4 v) { graphic->SetColor(v); },
        end, duration);
}

TweenHandle UiTweens::Fade(Graphic* graphic, float alpha, float duration)
{
    if (!graphic)
        return {};
    // Only the alpha is tweened, so no colour is stored in the lambdas.
    return Tweens::To<float>(
        graphic, [graphic] { return graphic->Color().a; }, [graphic](float a) { graphic->SetAlpha(a); },
        alpha, duration);
}

TweenHandle UiTweens::Fill(UiImage* image, float end, float duration)
{
    if (!image)
        return {};
    // The end value is passed on as given; no range is applied here.
    return Tweens::To<float>(
        image, [image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end,
        duration);
}

} // namespace rk
