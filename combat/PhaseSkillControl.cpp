/*
 * Drives a skill through a global action list and the list picked by currentPhase, both started in
 * StartSkill and updated each frame. Scripts call back into OnNextPhase, OnEndSkill or OnMiss,
 * possibly in the middle of an update. Every exit passes through HideSkill, which resets all
 * lists.
 */
#include "combat/PhaseSkillControl.h"

#include "combat/BaseCharacter.h"

void PhaseSkillControl::StartSkill(BaseCharacter* newOwner) {
    BaseControlSkill::StartSkill(newOwner);
    currentPhase = 0;
    GlobalAction.Start(owner.get(), this);
    if (SkillActionList* list = CurrentList()) list->Start(owner.get(), this);
}

SkillActionList* PhaseSkillControl::CurrentList() {
    // The negative test comes before the cast, which would turn -1 into a huge index. An index
    // past the last phase gives nullptr too.
    if (currentPhase < 0 || static_cast<size_t>(currentPhase) >= ActionList.size()) return nullptr;
    return &ActionList[static_cast<size_t>(currentPhase)];
}

void PhaseSkillControl::Update() {
    if (IsStarted) SkillUpdate();
}

void PhaseSkillControl::SkillUpdate() {
    GlobalAction.Update();
    if (SkillActionList* list = CurrentList()) list->Update();
    // Either list may just have ended the skill; going on would hide it a second time.
    if (!IsStarted) return;
    const BaseCharacter* o = owner.get();
    const BaseCharacter* e = enemy.get();
    if ((o && o->stateID() == StateID::HittedStateID) || (e && e->isDead())) HideSkill();
}

void PhaseSkillControl::OnNextPhase() {
    if (!IsStarted) return;
    ++currentPhase;
    // With three lists, moving on from phase 2 gives 3, which ends the skill instead of starting a
    // list.
    if (static_cast<size_t>(currentPhase) >= ActionList.size()) {
        OnEndSkill();
        return;
    }
    ActionList[static_cast<size_t>(currentPhase) - 1].Reset();
    ActionList[static_cast<size_t>(currentPhase)].Start(owner.get(), this);
}

void PhaseSkillControl::OnEndSkill() { EndWithHandBack(); }

void PhaseSkillControl::OnMiss() { EndWithHandBack(); }

void PhaseSkillControl::EndWithHandBack() {
    // A second end or miss call does nothing, so the ultimate is handed back once per run.
    if (!IsStarted) return;
    HandBackUltimate();
    HideSkill();
}

void PhaseSkillControl::HideSkill() {
    GlobalAction.Reset();
    for (size_t i = 0; i < ActionList.size(); ++i) ActionList[i].Reset();
    BaseControlSkill::HideSkill();
}

std::span<const engine::MessageTarget::Entry> PhaseSkillControl::MessageHandlers() const {
    // Static because the returned span only points at the table.
    static const Entry t[] = {{"OnNextPhase", &engine::MessageNoArg<PhaseSkillControl, &PhaseSkillControl::OnNextPhase>},
                              {"OnEndSkill", &engine::MessageNoArg<PhaseSkillControl, &PhaseSkillControl::OnEndSkill>},
                              {"OnMiss", &engine::MessageNoArg<PhaseSkillControl, &PhaseSkillControl::OnMiss>}};
    return t;
}
