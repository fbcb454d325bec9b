/*
 * Fills a name board and keeps it at a fixed world offset from an anchor. SetData chooses the
 * name, places the board and measures the offset, so it has to run before UpdatePosition can
 * follow the anchor correctly.
 */
#include "combat/NameHolderControl.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFlagCountry.h"
#include "state/GameData.h"

void NameHolderControl::SetData(bool isNPC, engine::Transform* _parent, float flagOffsetY, float flagOffsetYBonus) {
    if (isNPC) {
        std::string name;
        const ConfigFlagCountry* countries = ConfigDataManager::configFlagCountry;
        // Without a country table a default flag handle and an unfilled name are passed on.
        const SpriteHandle flag = countries ? countries->GetRandomFlagName(name) : SpriteHandle();
        SetFlagName(flag, name);
    } else if (const GameData* data = GameData::I()) {
        SetTextPlayer(data->GetPlayerName());
    }
    engine::GameObject* board = NameHolder.get();
    // The board is placed before the offset is measured. Offsets of 2 and 0.5 put it at local
    // height 2.5, and the next step turns that into a world offset from the anchor.
    if (board) board->transform()->localPosition = engine::Vector3(0.f, flagOffsetY + flagOffsetYBonus, 0.f);
    parent = _parent;
    if (board && _parent) offsetPosition = board->transform()->position() - _parent->position();
}

void NameHolderControl::SetFlagName(const SpriteHandle& spriteFlag, const std::string& nameCharacter) {
    Flag = spriteFlag;
    SetTextPlayer(nameCharacter);
}

void NameHolderControl::SetTextPlayer(const std::string& value) {
    // The name is stored apart from the text component, so Name() works on a board without one.
    name_ = value;
    if (engine::Text* text = TextPlayerName.get()) {
        // A name is shown as typed, never as mark-up.
        text->supportRichText = false;
        text->text = value;
    }
}

const std::string& NameHolderControl::Name() const { return name_; }

void NameHolderControl::UpdatePosition() {
    engine::GameObject* board = NameHolder.get();
    engine::Transform* anchor = parent.get();
    if (!board || !anchor) return;
    // The offset is added in world space, so turning the anchor does not swing the board around
    // it.
    board->transform()->set_position(anchor->position() + offsetPosition);
}

engine::Routine NameHolderControl::CRUpdatePosition() {
    co_await engine::NextFrame{};
    UpdatePosition();
}
