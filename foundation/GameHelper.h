#pragma once
// The game's small helpers: 2D angles, child lists, random draws, text filters, the day countdown
// format and an in-place shuffle.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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
