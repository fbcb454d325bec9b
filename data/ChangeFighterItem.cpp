/*
 * Puts a skin's look on a fighter model: materials are left to the SkinItem itself, and event
 * parts are found by name below the model's game object.
 */
#include "data/ChangeFighterItem.h"

#include "engine/core/GameObject.h"

void ChangeFighterItem::ChangeSkin(engine::Transform* model, const SkinItem* skin) {
    if (!model || !skin) return;
    skin->ChangeSkin(model);
}

void ChangeFighterItem::CheckEventPart(engine::Transform* model, const SkinItem* skin,
                                       const std::vector<SkinItem>& allSkins) {
    if (!model) return;
    engine::GameObject* root = model->gameObject();
    // Every named part is hidden first. The chosen skin's own part may be in this list too, so it
    // must be switched on after the loop, not before.
    for (const auto& other : allSkins) {
        if (other.EventPart.empty()) continue;
        if (engine::GameObject* part = root->FindDeep(other.EventPart)) part->SetActive(false);
    }
    if (skin && skin->IsEventSkin && !skin->EventPart.empty())
        if (engine::GameObject* part = root->FindDeep(skin->EventPart)) part->SetActive(true);
}
