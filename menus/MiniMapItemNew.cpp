/*
 * Shows one node of the newer strip as passed, current or next, using one child object per state
 * and a shared icon holder for the boss and cash marks. Create builds the template, OnCloned makes
 * a copy refer to its own children, and UpdateUI switches the children on and off. An animator on
 * the root plays the idle and wave clips. BackScaleDefault undoes scaling by restoring the values
 * that Awake recorded, holding the animator off until the next frame.
 */
#include "menus/MiniMapItemNew.h"

#include "data/AssetLookup.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "state/GlobalInfo.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

}  // namespace

// BackScaleDefault later restores exactly these values, so a part that is already scaled by an
// animation at this point would keep that scale as its default. A part that is not set keeps the
// default of 1.
void MiniMapItemNew::Awake() {
    if (auto* r = _rectTransformPassObject.get()) scaleDefaultPassObject = r->localScale;
    if (auto* r = _rectTransformCurrentIcon.get()) scaleDefaultCurrentIcon = r->localScale;
    if (auto* r = _rectTransformNextObject.get()) scaleDefaultNextObject = r->localScale;
    if (auto* r = _rectTransformIconObject.get()) scaleDefaultIconObject = r->localScale;
}

void MiniMapItemNew::OnCloned(const engine::CloneMap& map) {
    animatorItem.Remap(map);
    for (auto* g : {&_passObject, &_currentObject, &_nextObject, &_iconObject, &_iconBossObject, &_iconCashObject}) g->Remap(map);
    for (auto* r : {&_rectTransformPassImage, &_rectTransformPassObject, &_rectTransformCurrentIcon, &_rectTransformNextObject,
                    &_rectTransformIconObject})
        r->Remap(map);
    _imageBackgroundNextObject.Remap(map);
}

// Hides all three state objects first and then shows the one that matches, so a node can go from
// any state to any other without a leftover from the last call.
void MiniMapItemNew::UpdateUI(MiniMapType nodeType, bool boss, bool isLevelCash) {
    type = nodeType;
    isBoss = boss;
    Show(_passObject, false);
    Show(_currentObject, false);
    Show(_nextObject, false);
    if (engine::Animator* a = animatorItem.get()) a->Play("MinimapItem_Normal", true);
    const bool plain = !boss && !isLevelCash;
    switch (nodeType) {
        case MiniMapType::Next:
            Show(_nextObject, true);
            if (engine::Image* bg = _imageBackgroundNextObject.get()) {
                const GlobalInfo* info = GlobalInfo::I();
                // Entry 0 is the plain background; boss and cash nodes share entry 1.
                const size_t k = plain ? 0 : 1;
                if (info && k < info->spriteBackgroundMiniMapNext.size())
                    bg->sprite = AssetLookup::Sprite(info->spriteBackgroundMiniMapNext[k]);
                // Must follow the sprite assignment, since the native size is taken from the
                // sprite the image holds at that moment.
                bg->SetNativeSize();
            }
            break;
        case MiniMapType::Current:
            Show(_currentObject, true);
            break;
        case MiniMapType::Passed:
            Show(_passObject, true);
            if (engine::RectTransform* r = _rectTransformPassImage.get())
                r->set_sizeDelta(plain ? engine::Vector2(30.f, 30.f) : engine::Vector2(45.f, 45.f));
            break;
    }
    // The two marks are children of this holder, so hiding it hides both. For a plain node they
    // may keep their last state, because they are set again before the holder matters.
    Show(_iconObject, !plain);
    if (!plain) {
        Show(_iconBossObject, boss);
        Show(_iconCashObject, isLevelCash);
    }
}

void MiniMapItemNew::PlayAnimationWay() {
    if (engine::Animator* a = animatorItem.get()) a->Play("MinimapItem_Way", true);
}

// The animator goes off before the scales are written, since a running clip could write its own
// scale over them in the same frame.
void MiniMapItemNew::BackScaleDefault() {
    if (engine::Animator* a = animatorItem.get()) a->set_enabled(false);
    if (auto* r = _rectTransformPassObject.get()) r->localScale = scaleDefaultPassObject;
    if (auto* r = _rectTransformCurrentIcon.get()) r->localScale = scaleDefaultCurrentIcon;
    if (auto* r = _rectTransformNextObject.get()) r->localScale = scaleDefaultNextObject;
    if (auto* r = _rectTransformIconObject.get()) r->localScale = scaleDefaultIconObject;
    StartCoroutine(EnableAnimatorNextFrame());
}

// Waits one frame so that the restored scales stand for the current one before the animator takes
// over again.
engine::Routine MiniMapItemNew::EnableAnimatorNextFrame() {
    co_await engine::NextFrame();
    if (engine::Animator* a = animatorItem.get()) a->set_enabled(true);
}

MiniMapItemNew* MiniMapItemNew::Create(engine::GameObject* parent) {
    using engine::ui::CreateObject;
    engine::GameObject* root = CreateObject("PassedItemTemplateNew", parent);
    engine::RectTransform::Of(root)->set_sizeDelta({80.f, 80.f});
    auto* node = root->AddComponent<MiniMapItemNew>();
    node->animatorItem = root->AddComponent<engine::Animator>();
    node->animatorItem->controller = engine::Resources::Load<engine::AnimatorController>("UIAnimations/MinimapItem");
    auto part = [root](const char* name) {
        engine::GameObject* go = CreateObject(name, root);
        go->AddComponent<engine::Image>()->raycastTarget = false;
        return go;
    };
    engine::GameObject* pass = part("_passObject");
    node->_passObject = pass;
    node->_rectTransformPassObject = engine::RectTransform::Of(pass);
    // The passed object is also its own image here, so UpdateUI's resize and BackScaleDefault's
    // rescale act on the same transform, one through sizeDelta and the other through localScale.
    node->_rectTransformPassImage = engine::RectTransform::Of(pass);
    engine::GameObject* current = part("_currentObject");
    node->_currentObject = current;
    node->_rectTransformCurrentIcon = engine::RectTransform::Of(current);
    engine::GameObject* next = part("_nextObject");
    node->_nextObject = next;
    node->_imageBackgroundNextObject = next->GetComponent<engine::Image>();
    node->_rectTransformNextObject = engine::RectTransform::Of(next);
    engine::GameObject* icon = CreateObject("_iconObject", root);
    node->_iconObject = icon;
    node->_rectTransformIconObject = engine::RectTransform::Of(icon);
    node->_iconBossObject = CreateObject("_iconBossObject", icon);
    node->_iconCashObject = CreateObject("_iconCashObject", icon);
    // Starts hidden, as for a plain node, until UpdateUI asks for a mark.
    icon->SetActive(false);
    return node;
}
