/*
 * Rasterises the loaded scenes on the CPU into a byte buffer. Render clears the picture, then
 * walks the loaded roots twice, boxes first and skeleton lines second, because later pixels simply
 * replace earlier ones. WorldToPixel turns world positions into picture coordinates, and Clear,
 * FillRect and DrawLine all store through Put, which drops whatever falls outside.
 */
#include "engine/render/RenderTarget.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamped first, so a value above 1 cannot wrap round in the byte; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A colour that stands out on the background: light on dark, dark on light.
Color LineColor(Color background) {
    const float luma = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luma < 0.5f ? Color(0.95f, 0.95f, 0.95f, 1.f) : Color(0.05f, 0.05f, 0.05f, 1.f);
}

// Tests only the object's own flag; an inactive parent ends the descent, so its children are
// skipped with it.
template <typename F>
void VisitActive(GameObject* go, F& f) {
    if (!go || !go->activeSelf()) return;
    f(go);
    for (const auto& child : go->children()) VisitActive(child.get(), f);
}

}  // namespace

// A size below 1 becomes 1, which keeps WorldToPixel from dividing by a zero height. `pixels_` is
// declared last, so it is sized from the clamped members.
RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

uint32_t RenderTarget::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 =
    // 92.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return (uint32_t{pixels_[i]} << 24) | (uint32_t{pixels_[i + 1]} << 16) | (uint32_t{pixels_[i + 2]} << 8) |
           uint32_t{pixels_[i + 3]};
}

void RenderTarget::Put(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    pixels_[i] = Channel(c.r);
    pixels_[i + 1] = Channel(c.g);
    pixels_[i + 2] = Channel(c.b);
    pixels_[i + 3] = Channel(c.a);
}

void RenderTarget::Clear(Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Put(x, y, color);
}

void RenderTarget::FillRect(float x0, float y0, float x1, float y1, Color color) {
    // Converting NaN or infinity to int is undefined, so such a box is dropped.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // Sorting the corners matters because WorldToPixel flips y. Edges round outwards and are
    // inclusive: 2.2 to 4.5 fills columns 2 to 5. A box wholly off the picture leaves an empty
    // range.
    const int xa = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
    const int xb = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(x0, x1))));
    const int ya = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
    const int yb = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1))));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) Put(x, y, color);
}

void RenderTarget::DrawLine(float x0, float y0, float x1, float y1, Color color) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    const float dx = x1 - x0, dy = y1 - y0;
    // Long lines far outside the picture are clipped by their step count.
    const int steps = static_cast<int>(std::min(std::ceil(std::max(std::fabs(dx), std::fabs(dy))), 4.f * (width_ + height_)));
    for (int i = 0; i <= steps; ++i) {
        // Equal end points give zero steps; t is then 0 instead of 0 / 0, and a single dot is
        // drawn.
        const float t = steps == 0 ? 0.f : static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(x0 + dx * t));
        const int y = static_cast<int>(std::lround(y0 + dy * t));
        Put(x, y, color);
        Put(x + 1, y, color);
        Put(x, y + 1, color);
    }
}

// Row 0 is the top, so y is flipped compared with Camera::WorldToScreenPoint, and the aspect comes
// from the picture, not the screen. In a 200 by 100 picture with half height 5, a point 10 right
// of and 5 above the camera gives (200, 0).
Vector2 RenderTarget::WorldToPixel(const Camera& camera, const Vector3& world, int width, int height) {
    const Vector3 eye = camera.transform()->position();
    const float half = camera.orthographicSize > 0.f ? camera.orthographicSize : 1.f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float nx = (world.x - eye.x) / (half * aspect);
    const float ny = (world.y - eye.y) / half;
    return {(nx + 1.f) * 0.5f * static_cast<float>(width), (1.f - ny) * 0.5f * static_cast<float>(height)};
}

void RenderTarget::Render(const Camera& camera) {
    Clear(camera.backgroundColor);
    const Color line = LineColor(camera.backgroundColor);
    auto toPixel = [&](const Vector3& w) { return WorldToPixel(camera, w, width_, height_); };
    // Boxes first, in scene order, then the skeletons on top.
    auto boxes = [&](GameObject* go) {
        for (const auto& c : go->components()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(c.get());
            // A component that is not a Behaviour has no enabled flag and goes on to the Drawable
            // test.
            if (behaviour && !behaviour->enabled()) continue;
            const auto* drawable = dynamic_cast<const Drawable*>(c.get());
            Vector3 lo, hi;
            Color color;
            if (!drawable || !drawable->GetDrawBox(lo, hi, color)) continue;
            const Vector2 a = toPixel(lo), b = toPixel(hi);
            FillRect(a.x, a.y, b.x, b.y, color);
        }
    };
    auto skeletons = [&](GameObject* go) {
        const Animator* animator = go->GetComponent<Animator>();
        if (!animator || !animator->enabled()) return;
        auto bones = [&](GameObject* bone) {
            if (bone == go) return;
            const Vector2 a = toPixel(bone->transform()->parent()->position());
            const Vector2 b = toPixel(bone->transform()->position());
            DrawLine(a.x, a.y, b.x, b.y, line);
        };
        // Starting at the children means that each visited bone has a parent to draw from.
        for (const auto& child : go->children()) VisitActive(child.get(), bones);
    };
    SceneManager::VisitLoadedRoots([&](GameObject* root) {
        VisitActive(root, boxes);
        // False moves on to the next root; Camera::main returns true to stop at its first find.
        return false;
    });
    SceneManager::VisitLoadedRoots([&](GameObject* root) {
        VisitActive(root, skeletons);
        return false;
    });
}

}  // namespace engine
