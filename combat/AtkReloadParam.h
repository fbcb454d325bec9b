#pragma once
// A combo hit's outcome, delivered to the attacking combo step.
#include "combat/ReloadStateParam.h"

class AtkReloadParam : public ReloadStateParam {
public:
    bool isHitOP = false;
    bool isHitBlock = false;
};
