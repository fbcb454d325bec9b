#pragma once
// The end of an ultimate activation, delivered to the ultimate state.
#include "combat/ReloadStateParam.h"

class UltiSkillReloadParam : public ReloadStateParam {
public:
    bool isEndSkill = false;
    int skillId = 0;
};
