#pragma once
// A script: actions run in array order. The loops go by index over the fixed array, so an action
// that resets or starts lists while its own list is being walked (a next phase fired from a
// start) leaves the walk valid: the remaining actions are still visited.
#include "combat/BaseSkillAction.h"

#include <vector>

class SkillActionList {
public:
    std::vector<BaseSkillAction> Actions;

    static const engine::FieldTable<SkillActionList>& Fields();

    void Start(BaseCharacter* owner, BaseSkill* skill);
    void Update();
    void Reset();
};
