/*
 * Builds sprites from code or from JSON, both through the constructor that turns a normalised
 * pivot into pixels. Load registers the JSON loader before asking Resources for the path. In a
 * file, a bad size rejects the sprite, while other bad fields fall back to defaults.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Finite(const Json& j, float fallback) {
    if (!j.is_number()) return fallback;
    const double d = j.get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

constexpr float kMaxSide = 1 << 16;

}  // namespace

// The size is clamped to 0 to 65536 per side before the pivot is derived, so the two agree: 200 x
// 100 with pivot (0.5, 0.5) gives (100, 50).
Sprite::Sprite(std::string n, Vector2 sz, Vector2 np) : name(std::move(n)) {
    sz = glm::clamp(sz, Vector2(0.f), Vector2(kMaxSide));
    rect = Rect{0, 0, sz.x, sz.y};
    pivot = sz * np;
}

// A side of zero length reports 0.5 instead of dividing by zero.
Vector2 Sprite::normalizedPivot() const {
    return Vector2(rect.width > 0 ? pivot.x / rect.width : 0.5f, rect.height > 0 ? pivot.y / rect.height : 0.5f);
}

Sprite* Sprite::Create(std::string n, Vector2 sz, Vector2 np) {
    return static_cast<Sprite*>(ui::KeepUntilReset(std::make_unique<Sprite>(std::move(n), sz, np)));
}

Sprite* Sprite::Load(std::string_view path) {
    ui::EnsureLayer();
    RegisterLoader();
    return Resources::Load<Sprite>(path);
}

void Sprite::RegisterLoader() {
    Resources::RegisterLoader("Sprite", [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
        const auto slash = path.find_last_of('/');
        // The default name is the last path segment, "star" for "icons/star"; a string "name"
        // field replaces it.
        std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
        if (auto it = j.find("name"); it != j.end() && it->is_string()) n = it->get<std::string>();
        // A missing or non-numeric side becomes -1, which the range check below rejects, while an
        // explicit 0 is accepted.
        const float w = j.contains("width") ? Finite(j["width"], -1.f) : -1.f;
        const float h = j.contains("height") ? Finite(j["height"], -1.f) : -1.f;
        if (w < 0.f || h < 0.f || w > kMaxSide || h > kMaxSide) {
            Resources::LogBadField(path, "width/height");
            return nullptr;
        }
        // Stays centred unless "pivot" is an array of exactly two; a bad entry falls back to 0.5
        // by itself.
        Vector2 np(0.5f);
        if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2)
            np = Vector2(Finite((*it)[0], 0.5f), Finite((*it)[1], 0.5f));
        auto s = std::make_unique<Sprite>(n, Vector2(w, h), np);
        if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4)
            for (int i = 0; i < 4; ++i) s->border[i] = std::clamp(Finite((*it)[static_cast<size_t>(i)], 0.f), 0.f, kMaxSide);
        if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
            // Zero and negative values also become 100, so pixelsPerUnit stays above zero for
            // loaded sprites.
            const float ppu = Finite(*it, 100.f);
            s->pixelsPerUnit = ppu > 0.f ? ppu : 100.f;
        }
        return s;
    });
}

}  // namespace engine
