/*
 * Climbs from an object through its parents and folds the settings of the enabled groups into one
 * result.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Visits the enabled groups that affect `go`, nearest first, until one ignores its parents.
template <typename Fn>
void ForGroups(const GameObject* go, const Fn& fn) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // Runs before the stop test, so a group that ignores its parents still counts itself,
            // as do other groups on the same object.
            fn(cg);
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Infinite and NaN values become 0, fully transparent.
void CanvasGroup::set_alpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.f, 1.f) : 0.f; }

float CanvasGroup::CombinedAlpha(const GameObject* go) {
    float a = 1.f;
    // Two nested groups at 0.5 give 0.25.
    ForGroups(go, [&](const CanvasGroup* g) { a *= g->alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup* g) { ok = ok && g->interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup* g) { ok = ok && g->blocksRaycasts; });
    return ok;
}

}  // namespace engine
