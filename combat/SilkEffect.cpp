/*
 * Attaches the wrap to the opponent, fits its size and look, then watches each frame and hides it
 * once the opponent's animation changes.
 */
#include "combat/SilkEffect.h"

#include "combat/BaseCharacter.h"

#include <algorithm>

void SilkEffect::OnCloned(const engine::CloneMap& map) {
    BaseEffect::OnCloned(map);
    obj.Remap(map);
    eventObj.Remap(map);
}

void SilkEffect::StartEffect(BaseCharacter* newOwner) {
    BaseEffect::StartEffect(newOwner);
    BaseCharacter* op = newOwner ? newOwner->opponent() : nullptr;
    if (!op) {
        // Returns before the watcher starts, as there is nothing to cling to.
        HideEffect();
        return;
    }
    engine::Transform* t = transform();
    t->SetParent(op->transform(), true);
    const float id = static_cast<float>(op->CharacterId);
    if (std::find(listHeroIdScale.begin(), listHeroIdScale.end(), id) != listHeroIdScale.end()) {
        // Scale and offset are set after parenting, so they are relative to the opponent. A local
        // height of 2 becomes 2.5 for a listed id.
        t->localScale = engine::Vector3(1.25f);
        t->localPosition.y *= 1.25f;
    } else {
        t->localScale = engine::Vector3(1.f);
    }
    curAnimName = op->Animator ? op->Animator->currentAnimName() : std::string();
    const bool eventLook = eventObj && newOwner->IsPlayer() && newOwner->IsEventSkin();
    if (engine::GameObject* o = obj.get()) o->SetActive(!eventLook);
    if (engine::GameObject* e = eventObj.get()) e->SetActive(eventLook);
    StartCoroutine(WatchOpponent());
}

engine::Routine SilkEffect::WatchOpponent() {
    for (;;) {
        co_await engine::NextFrame{};
        BaseCharacter* o = owner.get();
        BaseCharacter* op = o ? o->opponent() : nullptr;
        // Also ends when the owner or opponent is gone or the opponent dies; a restart of the same
        // animation goes unnoticed.
        if (!op || op->isDead() || !op->Animator || op->Animator->currentAnimName() != curAnimName) break;
    }
    HideEffect();
}
