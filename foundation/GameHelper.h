#pragma once
// The game's small helpers: 2D angles, child lists, UI sizes and pivots, random draws, text filters,
// the day countdown format and an in-place shuffle.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class GameHelper {
public:
    // atan2(b.y - a.y, b.x - a.x) in radians; z is ignored.
    static float GetAngleInRadian(const engine::Vector2& a, const engine::Vector2& b);
    static float GetAngleInRadian(const engine::Vector3& a, const engine::Vector3& b);
    static float GetAngleInDegree(const engine::Vector2& a, const engine::Vector2& b);
    static float GetAngleInDegree(const engine::Vector3& a, const engine::Vector3& b);
    static float GetAngleInDegree(const engine::Vector3& a);
    // Counter-clockwise by `angle` degrees.
    static engine::Vector2 Rotate(const engine::Vector2& v, float angle);
    // About the back axis (0, 0, -1).
    static engine::Vector3 Rotate(const engine::Vector3& v, float angle);

    // A new list of t's children.
    static std::vector<engine::Transform*> GetAllChilds(engine::Transform* t);
    // Destroys every child at once (not at the end of the frame).
    static void DeleteAllChilds(engine::Transform* t);
    // Draw order by height: z becomes y * 0.01.
    static void OrderByY(engine::Transform* t);

    // ---- UI rectangles and images (sizes are the rectangle's own size, whatever its anchors) ----

    // (width, width * aspect) / (height / aspect, height); an aspect of 0 leaves the size as it is.
    static void SetSizeByWidth(engine::RectTransform* img, float width, float aspect);
    static void SetSizeByHeight(engine::RectTransform* img, float height, float aspect);
    // From the image's sprite proportions; nothing without a sprite (or one of no area).
    static void SetSizeByWidth(engine::Image* img, float width);
    static void SetSizeByHeight(engine::Image* img, float height);
    // Keeps red, green and blue.
    static void SetAlpha(engine::Image* img, float alpha);
    // A new pivot without moving the rectangle: after the pivot is set, the local position moves
    // back by (old pivot - new pivot) * size, scaled and turned as the rectangle is.
    static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
    static void SetPivot(engine::RectTransform* rect, float x, float y);
    // The sprite's pivot as a fraction of its rectangle ((0.5, 0.5) without a sprite).
    static engine::Vector2 GetPivot(const engine::Sprite* s);
    // On an object with an image and a rectangle: the pivot becomes the sprite's, and the anchored
    // position moves by (new pivot - old pivot) * size so the picture stays in place.
    static void SetPivot(engine::GameObject* o);

    // A float in [min, max], negated with probability one half.
    static float GetRandom1(float min, float max);
    // The names of the loaded scenes.
    static std::vector<std::string> GetAllScenes();

    // `str` without any of the given characters.
    static std::string Filter(std::string_view str, std::string_view charsToRemove);
    static std::string Filter(std::string_view str, char charToRemove);

    // Whole seconds (rounded up) as "dd'd':hh'h':mm" from one day on, else "hh'h':mm'm':ss".
    static std::string TimeFormatFollowDay(float time);

    // In place: every position i below the last swaps with one drawn uniformly from [i, n).
    template <typename List>
    static void Shuffle(List& ts) {
        const int n = static_cast<int>(ts.size());
        for (int i = 0; i < n - 1; ++i) {
            const int j = engine::Random::Range(i, n);
            std::iter_swap(ts.begin() + i, ts.begin() + j);
        }
    }
};
