/*
 * Passes each call on to the actions in array order: Start hands them the owner and skill, Update
 * advances them, and Reset cleans them up for another run.
 */
#include "combat/SkillActionList.h"

const engine::FieldTable<SkillActionList>& SkillActionList::Fields() {
    static const engine::FieldTable<SkillActionList> t{engine::F("Actions", &SkillActionList::Actions)};
    return t;
}

void SkillActionList::Start(BaseCharacter* owner, BaseSkill* skill) {
    for (size_t i = 0; i < Actions.size(); ++i) Actions[i].Init(owner, skill);
}

void SkillActionList::Update() {
    for (size_t i = 0; i < Actions.size(); ++i) Actions[i].UpdateAction();
}

void SkillActionList::Reset() {
    for (size_t i = 0; i < Actions.size(); ++i) Actions[i].CleanupAction();
}
