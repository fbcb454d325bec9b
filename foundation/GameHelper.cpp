/*
 * Offers the game's code one place for small stateless helpers. Angles, rotation, child deletion,
 * image sizes and alpha are passed on unchanged to the framework's extension classes, so their
 * rules and edge cases live there. Pivot changes, depth from height, scene names, character
 * filtering and time texts are worked out here. The transform and pivot helpers worked out here
 * ignore a null object.
 */
#include "foundation/GameHelper.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "foundation/FrameworkTranformExtensions.h"
#include "foundation/ImageExtension.h"
#include "foundation/VectorExtensions.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

using KivFramework::VectorExtensions;

float GameHelper::GetAngleInRadian(const engine::Vector2& a, const engine::Vector2& b) {
    return VectorExtensions::GetAngleInRadian(a, b);
}
float GameHelper::GetAngleInRadian(const engine::Vector3& a, const engine::Vector3& b) {
    return VectorExtensions::GetAngleInRadian(a, b);
}
float GameHelper::GetAngleInDegree(const engine::Vector2& a, const engine::Vector2& b) {
    return VectorExtensions::GetAngleInDegree(a, b);
}
float GameHelper::GetAngleInDegree(const engine::Vector3& a, const engine::Vector3& b) {
    return VectorExtensions::GetAngleInDegree(a, b);
}
float GameHelper::GetAngleInDegree(const engine::Vector3& a) {
    return VectorExtensions::GetAngleInDegree(a);
}
engine::Vector2 GameHelper::Rotate(const engine::Vector2& v, float angle) {
    return VectorExtensions::Rotate(v, angle);
}
engine::Vector3 GameHelper::Rotate(const engine::Vector3& v, float angle) {
    return VectorExtensions::Rotate(v, angle);
}

// Direct children only, in their order in the hierarchy and including inactive ones. The list is a
// copy, so the caller may reparent or destroy children while going through it.
std::vector<engine::Transform*> GameHelper::GetAllChilds(engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (!t || !t->gameObject()) return out;
    out.reserve(static_cast<size_t>(t->childCount()));
    for (const auto& child : t->gameObject()->children()) out.push_back(child->transform());
    return out;
}

void GameHelper::DeleteAllChilds(engine::Transform* t) {
    KivFramework::ExtensionMethods::TranformExtensions::DeleteAllChilds(t);
}

void GameHelper::OrderByY(engine::Transform* t) {
    if (!t) return;
    const engine::Vector3 p = t->position();
    // Derives depth from height so that objects at different heights get different z values: y =
    // 250 gives z = 2.5. The previous z is lost.
    t->set_position(engine::Vector3(p.x, p.y, p.y * 0.01f));
}

void GameHelper::SetSizeByWidth(engine::RectTransform* img, float width, float aspect) {
    KivFramework::ExtensionMethods::TranformExtensions::SetSizeByWidth(img, width, aspect);
}
void GameHelper::SetSizeByHeight(engine::RectTransform* img, float height, float aspect) {
    KivFramework::ExtensionMethods::TranformExtensions::SetSizeByHeight(img, height, aspect);
}
void GameHelper::SetSizeByWidth(engine::Image* img, float width) {
    KivFramework::ExtensionMethods::ImageExtension::SetSizeByWidth(img, width);
}
void GameHelper::SetSizeByHeight(engine::Image* img, float height) {
    KivFramework::ExtensionMethods::ImageExtension::SetSizeByHeight(img, height);
}
void GameHelper::SetAlpha(engine::Image* img, float alpha) {
    KivFramework::ExtensionMethods::ImageExtension::SetAlpha(img, alpha);
}

void GameHelper::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
    if (!rect) return;
    const engine::Vector2 size = rect->rect().size();
    // Must be read before set_pivot overwrites the old pivot.
    const engine::Vector2 deltaPivot = rect->pivot() - pivot;
    const engine::Vector3 scaled(deltaPivot.x * size.x * rect->localScale.x, deltaPivot.y * size.y * rect->localScale.y,
                                 0.f);
    // The position is in the parent's space, so the offset, already scaled, is turned by the
    // object's own rotation as well.
    const engine::Vector3 delta = rect->localRotation * scaled;
    rect->set_pivot(pivot);
    rect->localPosition -= delta;
}
void GameHelper::SetPivot(engine::RectTransform* rect, float x, float y) { SetPivot(rect, engine::Vector2(x, y)); }

// Without a sprite the centre is used.
engine::Vector2 GameHelper::GetPivot(const engine::Sprite* s) { return s ? s->normalizedPivot() : engine::Vector2(0.5f); }

// Takes over the pivot of the object's sprite and moves the anchored position to make up for it;
// does nothing without an image, a rectangle or a sprite. Going from 0.5 to 0.25 on a width of 100
// shifts x by -25.
void GameHelper::SetPivot(engine::GameObject* o) {
    if (!o) return;
    auto* img = o->GetComponent<engine::Image>();
    engine::RectTransform* rect = engine::RectTransform::Of(o);
    if (!img || !rect || !img->sprite) return;
    const engine::Vector2 pivot = GetPivot(img->sprite.get());
    const engine::Vector2 offset = (pivot - rect->pivot()) * rect->rect().size();
    rect->set_pivot(pivot);
    rect->set_anchoredPosition(rect->anchoredPosition() + offset);
}

float GameHelper::GetRandom1(float min, float max) {
    const float r = engine::Random::Range(min, max);
    // A second draw picks the sign, so a range of 2 to 5 also yields values from -5 to -2.
    return engine::Random::Range(0, 2) == 0 ? -r : r;
}

std::vector<std::string> GameHelper::GetAllScenes() {
    std::vector<std::string> out;
    const int n = engine::SceneManager::sceneCount();
    for (int i = 0; i < n; ++i)
        if (engine::Scene* s = engine::SceneManager::GetSceneAt(i)) out.push_back(s->name());
    return out;
}

std::string GameHelper::Filter(std::string_view str, std::string_view charsToRemove) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (charsToRemove.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

std::string GameHelper::Filter(std::string_view str, char charToRemove) {
    // The view covers just this one character, which lives until the call returns.
    return Filter(str, std::string_view(&charToRemove, 1));
}

namespace {
// "{0:00}": at least two digits, the sign in front.
std::string Two(long long v) {
    // Negating is possible even for INT_MIN, because v is a long long.
    return v < 0 ? "-" + fmt::format("{:02}", -v) : fmt::format("{:02}", v);
}
}  // namespace

// Rounds up to whole seconds, so a countdown shows 00h:00m:01 until it really reaches zero. From
// one day on the seconds are dropped and days lead: 3661.5 gives "01h:01m:02" and 90061.2 gives
// "01d:01h:01".
std::string GameHelper::TimeFormatFollowDay(float time) {
    // Clamped before the conversion: a float outside the int range has no defined int value.
    long long t = 0;
    if (std::isnan(time))
        t = 0;
    else if (time >= 2147483647.f)
        t = INT_MAX;
    else if (time <= -2147483648.f)
        t = INT_MIN;
    else
        t = static_cast<long long>(std::ceil(time));

    // Hours are what is left after whole days, minutes what is left after whole hours: 90062
    // leaves 3662, so 1 hour, and then 62, so 1 minute.
    const long long hours = (t % 86400) / 3600;
    const long long minutes = (t % 3600) / 60;
    if (t >= 86400) return Two(t / 86400) + "d:" + Two(hours) + "h:" + Two(minutes);
    // Reached only below one day, so taking off hours and minutes leaves just the seconds.
    const long long seconds = t - hours * 3600 - minutes * 60;
    return Two(hours) + "h:" + Two(minutes) + "m:" + Two(seconds);
}
