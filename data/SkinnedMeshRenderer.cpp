/*
 * Works out the box and colour that stand for a mesh when drawn, from the active objects around
 * its parent bone and the material in its last slot.
 */
#include "data/SkinnedMeshRenderer.h"

#include "data/MaterialAsset.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace {

constexpr float kPad = 0.08f;
constexpr float kInsetPerMesh = 0.05f;

// Widens lo and hi to cover the positions of go and its descendants. An inactive object ends the
// descent, so its whole subtree is left out.
void Grow(const engine::GameObject* go, engine::Vector3& lo, engine::Vector3& hi) {
    if (!go || !go->activeSelf()) return;
    const engine::Vector3 p = go->transform()->position();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    for (const auto& child : go->children()) Grow(child.get(), lo, hi);
}

}  // namespace

bool SkinnedMeshRenderer::GetDrawBox(engine::Vector3& worldMin, engine::Vector3& worldMax, engine::Color& color) const {
    const engine::GameObject* self = gameObject();
    const engine::Transform* parentTransform = transform()->parent();
    const engine::GameObject* around = parentTransform ? parentTransform->gameObject() : self;
    // Both corners start at the bone itself, so the box has a position even if Grow adds nothing.
    engine::Vector3 lo = around->transform()->position(), hi = lo;
    Grow(around, lo, hi);
    // Meshes hanging from the same bone nest inside each other in sibling order.
    int rank = 0;
    for (const auto& sibling : around->children()) {
        if (sibling.get() == self) break;
        if (sibling->GetComponent<SkinnedMeshRenderer>()) ++rank;
    }
    // Positive values pad outwards and negative ones shrink: ranks 0, 1 and 2 give 0.08, 0.03 and
    // -0.02. A high rank can turn a small box inside out, which the check below reports as nothing
    // to draw.
    const float inset = kPad - kInsetPerMesh * static_cast<float>(rank);
    worldMin = lo - engine::Vector3(inset, inset, 0.f);
    worldMax = hi + engine::Vector3(inset, inset, 0.f);
    if (worldMin.x > worldMax.x || worldMin.y > worldMax.y) return false;
    // Grey stays in place when the last slot is unset or its material does not load.
    color = engine::Color(0.5f, 0.5f, 0.5f, 1.f);
    if (!materials.empty() && materials.back().IsSet())
        if (const auto* m = engine::Resources::Load<MaterialAsset>("CharMaterials/" + materials.back().name)) color = m->color;
    return true;
}
