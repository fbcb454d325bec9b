#pragma once
// A headless picture a camera renders into: RGBA8 pixels, row 0 at the top. There is no GPU; a
// render draws what the camera sees as a flat orthographic view of the loaded scenes: the
// camera's background, every active Drawable as a filled box, and the skeleton under every active
// object with an enabled Animator as lines from each bone to its parent.
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

class RenderTarget {
public:
    RenderTarget(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside.
    uint32_t Pixel(int x, int y) const;

    void Clear(Color color);
    // Corners in pixels, either order, clipped to the picture.
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    void DrawLine(float x0, float y0, float x1, float y1, Color color);

    // Pixel position of a world point as `camera` sees it (orthographic, `orthographicSize` half
    // height, centred on the camera's position).
    static Vector2 WorldToPixel(const Camera& camera, const Vector3& world, int width, int height);
    // Clears to the camera's background and draws the scene as above.
    void Render(const Camera& camera);

private:
    void Put(int x, int y, Color color);
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
