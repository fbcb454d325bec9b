#pragma once
// MINIMAL SEAM: the fighter's floating name board as the fighter reaches it. The fighter
// accessories replace this header; until then the board keeps its data and follows its anchor.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"

#include <string>

class NameHolderControl : public engine::Behaviour {
    ENGINE_COMPONENT(NameHolderControl)
    engine::Ref<engine::GameObject> NameHolder;
    engine::Ref<engine::Transform> anchor;
    bool isNPC = false;
    float flagOffsetY = 0.f;
    float flagOffsetYBonus = 0.f;
    SpriteHandle flag;
    std::string playerName;

    void SetData(bool npc, engine::Transform* head, float offsetY, float offsetYBonus) {
        isNPC = npc;
        anchor = head;
        flagOffsetY = offsetY;
        flagOffsetYBonus = offsetYBonus;
    }
    void SetFlagName(const SpriteHandle& sprite, const std::string& name) {
        flag = sprite;
        playerName = name;
    }
    // Puts the board over its anchor.
    void UpdatePosition() {
        engine::GameObject* board = NameHolder.get();
        engine::Transform* head = anchor.get();
        if (!board || !head) return;
        const engine::Vector3 p = head->position();
        board->transform()->set_position({p.x, p.y + flagOffsetY + flagOffsetYBonus, p.z});
    }
    void OnCloned(const engine::CloneMap& map) override {
        NameHolder.Remap(map);
        anchor.Remap(map);
    }
};
