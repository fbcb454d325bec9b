/*
 * Searches, counts, clears, sizes and tests transforms for the rest of the game's code. The name
 * searches differ only in the test they hand to TransformSearchHelper, which walks the tree; the
 * wanted text is lowered once up front and each visited name as it is compared. Sizing goes
 * through ImageExtension, and visibility is judged against the UI stack's root rectangle. Nothing
 * is cached, so each call sees the tree as it is at that moment.
 */
#include "foundation/FrameworkTranformExtensions.h"

#include "engine/ui/RectTransform.h"
#include "foundation/CanvasManager.h"
#include "foundation/ImageExtension.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/TransformSearchHelper.h"

namespace KivFramework::ExtensionMethods {

namespace search = KivFramework::TransformSearchHelper;

engine::Transform* TranformExtensions::FindDeepChild(engine::Transform* aParent, std::string_view aName) {
    const std::string want = search::ToLowerAscii(aName);
    return search::FindFirst(aParent,
                             [&want](const std::string& n) { return search::ToLowerAscii(n) == want; });
}

engine::Transform* TranformExtensions::FindDeepChildLower(engine::Transform* aParent,
                                                          std::string_view aName) {
    // FindDeepChild already lowers both sides, so the two searches give the same result.
    return FindDeepChild(aParent, aName);
}

engine::Transform* TranformExtensions::FindDeepChildWithStartName(engine::Transform* aParent,
                                                                  std::string_view startName) {
    const std::string prefix = search::ToLowerAscii(startName);
    // An empty prefix fits every name, so the search then stops at the first descendant.
    return search::FindFirst(
        aParent, [&prefix](const std::string& n) { return search::ToLowerAscii(n).starts_with(prefix); });
}

std::vector<engine::GameObject*> TranformExtensions::FindDeepChildsWithStartName(engine::Transform* aParent,
                                                                                 std::string_view startName) {
    const std::string prefix = search::ToLowerAscii(startName);
    std::vector<engine::GameObject*> out;
    search::FindAll(
        aParent, [&prefix](const std::string& n) { return search::ToLowerAscii(n).starts_with(prefix); },
        out);
    return out;
}

engine::Transform* TranformExtensions::FindDeepChildWithContainName(engine::Transform* aParent,
                                                                    std::string_view startName) {
    const std::string part = search::ToLowerAscii(startName);
    return search::FindFirst(aParent, [&part](const std::string& n) {
        // The text may stand anywhere in the name: "btn" finds "CloseBtn2". An empty text fits
        // every name.
        return search::ToLowerAscii(n).find(part) != std::string::npos;
    });
}

std::vector<engine::GameObject*> TranformExtensions::FindChildsSameDeep(engine::Transform* trans,
                                                                        std::string_view startName,
                                                                        bool includeInactive) {
    // The two steps treat case differently: "item" can lead to a child named "Item1", yet among
    // its siblings only names spelled with a small "item" are taken.
    return KivFramework::TransformSearchHelper::SiblingsWithPrefix(FindDeepChildWithStartName(trans, startName),
                                                                   startName, includeInactive);
}

void TranformExtensions::SetActiveChilds(engine::Transform* trans, bool value) {
    if (trans) SceneObjectExtensions::SetActiveChilds(trans->gameObject(), value);
}

int TranformExtensions::GetChildCount(engine::Transform* trans, bool includeInactive) {
    // A missing transform or object counts as having no children.
    if (!trans || !trans->gameObject()) return 0;
    if (includeInactive) return trans->childCount();
    int n = 0;
    // Looks at each child's own switch, so children that are switched on count even while a parent
    // is inactive.
    for (const auto& child : trans->gameObject()->children())
        if (child->activeSelf()) ++n;
    return n;
}

void TranformExtensions::DeleteAllChilds(engine::Transform* t) {
    if (!t || !t->gameObject()) return;
    // Snapshot first: destroying changes the child list, and OnDestroy callbacks may destroy
    // siblings themselves.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (const auto& child : t->gameObject()->children()) children.emplace_back(child.get());
    // Goes from last to first. A Ref whose object was already destroyed by a sibling's callback
    // yields null and is skipped, where a plain pointer would dangle.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (engine::GameObject* child = it->get()) engine::DestroyImmediate(child);
}

void TranformExtensions::SetSizeByWidth(engine::RectTransform* img, float size, float aspect) {
    // Here aspect is height over width: a width of 200 with aspect 0.5 gives 200 x 100.
    ImageExtension::SetRectSize(img, engine::Vector2(size, size * aspect));
}

void TranformExtensions::SetSizeByHeight(engine::RectTransform* img, float size, float aspect) {
    // Guards the division below. With aspect 0.5 a height of 100 gives a width of 200.
    if (aspect == 0.f) return;
    ImageExtension::SetRectSize(img, engine::Vector2(size / aspect, size));
}

namespace {
// Strict overlap: rectangles that only touch do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // On each axis both ranges must reach into each other: 0 to 10 and 10 to 20 fail, since 10 <
    // 10 is false.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}
}  // namespace

// The cheap checks come first, then the root, then the masks, and the first miss ends the test.
// Each mask is compared with the target's whole rectangle, not with what an earlier mask left of
// it. A partial overlap is enough, and opacity plays no part.
bool TranformExtensions::IsVisible(engine::RectTransform* target, std::span<engine::RectTransform* const> masks) {
    if (!target || !target->gameObject() || !target->gameObject()->activeInHierarchy()) return false;
    engine::RectTransform* root = KivFramework::UI::CanvasManager::UIRectTrans();
    if (!root) return false;
    const engine::Rect r = target->WorldRect();
    if (!Overlaps(r, root->WorldRect())) return false;
    for (engine::RectTransform* mask : masks)
        if (mask && !Overlaps(r, mask->WorldRect())) return false;
    return true;
}

}  // namespace KivFramework::ExtensionMethods
