/*
 * Writes the unit vector toward a target into a shared material each frame, skipping frames
 * without either.
 */
#include "foundation/ToonUnlitFollow.h"

#include "engine/render/MeshRenderer.h"

#include <cmath>

engine::Material* ToonUnlitFollow::ToonLitMat() {
    if (!looked_) {
        // Set before the search, so a failed lookup is not retried.
        looked_ = true;
        if (const auto* mesh = GetComponent<engine::MeshRenderer>(); mesh && !mesh->sharedMaterials.empty())
            toonLitMat_ = mesh->sharedMaterials[0];
    }
    return toonLitMat_.get();
}

void ToonUnlitFollow::Update() {
    const engine::Transform* target = lightTarget.get();
    if (!target) return;
    engine::Material* mat = ToonLitMat();
    if (!mat) return;
    const engine::Vector3 d = target->position() - transform()->position();
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Offset (0, 3, 4) has length 5 and gives (0, 0.6, 0.8); coinciding positions give zero,
    // avoiding division by zero.
    const engine::Vector3 n = len > 1e-5f ? d / len : engine::Vector3(0.f);
    mat->SetVector(kLightDir, engine::Vector4(n.x, n.y, n.z, 0.f));
}
