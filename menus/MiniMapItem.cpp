/*
 * Draws one node of the old mini-map strip and builds the template that such nodes are cloned
 * from. Create assembles the object tree and stores its parts in the node, OnCloned re-points
 * those references in a copy, and UpdateUI then derives size, sprite and marks from the node's
 * state. The sprite table belongs to the GlobalInfo fetched in Awake; without it the picture keeps
 * its former sprite.
 */
#include "menus/MiniMapItem.h"

#include "data/AssetLookup.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "foundation/GameHelper.h"
#include "state/GlobalInfo.h"

void MiniMapItem::Awake() { globalInfo = GlobalInfo::I(); }

// globalInfo is left out because it is not a part of the cloned tree; Awake fetches it.
void MiniMapItem::OnCloned(const engine::CloneMap& map) {
    Anim.Remap(map);
    BG.Remap(map);
    ImgMiniMap.Remap(map);
    ImgBoss.Remap(map);
    ImgCash.Remap(map);
}

void MiniMapItem::UpdateUI(MiniMapType type, bool isBoss, bool isLevelCash) {
    if (engine::Animator* a = Anim.get()) a->set_enabled(type == MiniMapType::Current);
    const engine::Vector2 size = isBoss ? GlobalInfo::MiniMapBossSize : GlobalInfo::MiniMapNormalSize;
    if (engine::Image* bg = BG.get()) {
        auto* rect = engine::RectTransform::Of(bg->gameObject());
        rect->set_pivot({0.5f, 0.f});
        rect->set_sizeDelta(size);
        rect->set_pivot({0.5f, 0.5f});
    }
    if (engine::Image* img = ImgMiniMap.get()) {
        engine::RectTransform::Of(img->gameObject())->set_sizeDelta(size);
        const GlobalInfo* info = globalInfo.get();
        const size_t k = static_cast<size_t>(type);
        // The enum value is the index into the table, and a table too short for it leaves the
        // sprite unchanged.
        if (info && k < info->BG_MiniMap.size()) img->sprite = AssetLookup::Sprite(info->BG_MiniMap[k]);
    }
    // A passed node shows neither mark, even when its level was a boss or cash level.
    const bool notPassed = type != MiniMapType::Passed;
    if (engine::GameObject* b = ImgBoss.get()) b->SetActive(notPassed && isBoss);
    if (engine::GameObject* c = ImgCash.get()) c->SetActive(notPassed && isLevelCash);
}

MiniMapItem* MiniMapItem::Create(engine::GameObject* parent) {
    using engine::ui::CreateObject;
    engine::GameObject* root = CreateObject("PassedItemTemplate", parent);
    auto* node = root->AddComponent<MiniMapItem>();
    node->Anim = root->AddComponent<engine::Animator>();
    engine::GameObject* bg = CreateObject("BG", root);
    node->BG = bg->AddComponent<engine::Image>();
    node->BG->raycastTarget = false;
    engine::GameObject* img = CreateObject("ImgMiniMap", root);
    node->ImgMiniMap = img->AddComponent<engine::Image>();
    node->ImgMiniMap->raycastTarget = false;
    node->ImgBoss = CreateObject("ImgBoss", root);
    node->ImgCash = CreateObject("ImgCash", root);
    return node;
}
