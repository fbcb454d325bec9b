/*
 * Drives layout: Rebuild gathers the active children and hands them to the subclass's Layout,
 * which places them through StartOffset and SetChildAlongAxis. With autoRebuild on, this repeats
 * every LateUpdate, so positions set by hand on children are overwritten.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (auto& c : gameObject()->children())
        if (c->activeSelf())
            if (auto* rt = RectTransform::Of(c.get())) out.push_back(rt);
    return out;
}

void LayoutGroup::Rebuild() {
    if (!RectTransform::Of(gameObject())) return;
    ++rebuildCount_;
    Layout(LayoutChildren());
}

void LayoutGroup::OnEnable() {
    if (autoRebuild) Rebuild();
}

void LayoutGroup::LateUpdate() {
    if (autoRebuild) Rebuild();
}

// Shares out the free space by the alignment factor. In a width of 300 with padding 10 left and 20
// right, content of 100 and a factor of 0.5 start at 10 + (300 - 130) * 0.5 = 95.
float LayoutGroup::StartOffset(int axis, float requiredSize) const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    const float available = rt ? rt->size()[axis] : 0.f;
    const float required = requiredSize + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float align = axis == 0 ? AlignmentX(childAlignment) : AlignmentY(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + (available - required) * align;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

namespace {
// Descends before laying out, so inner groups run before outer ones. A disabled group is skipped
// itself, but its descendants are still visited.
void RebuildDeepFirst(GameObject* go) {
    for (auto& c : go->children()) RebuildDeepFirst(c.get());
    for (auto* g : go->GetComponents<LayoutGroup>())
        if (g->enabled() && go->activeInHierarchy()) g->Rebuild();
}
}  // namespace

void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root && root->gameObject()) RebuildDeepFirst(root->gameObject());
}

}  // namespace engine
