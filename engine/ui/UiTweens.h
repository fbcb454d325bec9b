#pragma once
// Tween shortcuts for UI widgets. Each tween is bound to its widget (SetTarget), so it dies with it
// and Tween::KillTarget(widget) finds it. A null widget gives an inactive handle.
//
//   DOFade(group, 0.f, 0.15f).SetUpdate(true).OnComplete([] { ... });
//   DOAnchorPosY(rect, -80.f, 0.3f);
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Canvas-group alpha.
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
// The colour's alpha / the whole colour of an image or a text (any Graphic).
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color endColor, float duration);
Tween DOFillAmount(Image* image, float endFill, float duration);

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping = false);

}  // namespace engine
