#pragma once
// Tween shortcuts for UI: rectangle size and position, graphic colour and fade, image fill. Each tween
// has the component as target, so it dies with the object; a null component gives an empty handle.
// Scale and rotation tweens are TransformTweens on the object's Transform.

#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rk
{

class Graphic;
class RectTransform;
class UiImage;

// Static shortcuts building tweens over UI components.
class UiTweens
{
public:
    // Resizes to `end` (Size(), sizeDelta adjusted).
    static TweenHandle Size(RectTransform* rect, glm::vec2 end, float duration);
    // Moves anchoredPosition to `end`.
    static TweenHandle AnchorPos(RectTransform* rect, glm::vec2 end, float duration);
    // Moves anchoredPosition.x only.
    static TweenHandle AnchorPosX(RectTransform* rect, float end, float duration);
    // Moves anchoredPosition.y only.
    static TweenHandle AnchorPosY(RectTransform* rect, float end, float duration);
    // Moves anchoredPosition to `end`'s x and y (z has no meaning on a flat canvas and is ignored).
    static TweenHandle AnchorPos3D(RectTransform* rect, glm::vec3 end, float duration);
    // Moves the pivot relative to the parent's pivot.
    static TweenHandle LocalMove(RectTransform* rect, glm::vec2 end, float duration);
    // Moves the local x only.
    static TweenHandle LocalMoveX(RectTransform* rect, float end, float duration);
    // Moves the local y only.
    static TweenHandle LocalMoveY(RectTransform* rect, float end, float duration);
    // Moves the pivot to a canvas point.
    static TweenHandle WorldMove(RectTransform* rect, glm::vec2 end, float duration);
    // Changes the colour.
    static TweenHandle Color(Graphic* graphic, glm::vec4 end, float duration);
    // Changes the alpha only.
    static TweenHandle Fade(Graphic* graphic, float alpha, float duration);
    // Changes an image's fill amount.
    static TweenHandle Fill(UiImage* image, float end, float duration);
};

} // namespace rk
