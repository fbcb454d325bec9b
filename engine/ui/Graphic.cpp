/*
 * Reads visibility and the rectangle from the object's current state on each call, caching
 * nothing; a graphic without an object is invisible.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::IsVisible() const {
    GameObject* go = gameObject();
    if (!go || !enabled() || !go->activeInHierarchy()) return false;
    return color.a * CanvasGroup::CombinedAlpha(go) > 0.f;
}

}  // namespace engine
