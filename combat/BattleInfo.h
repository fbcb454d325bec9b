#pragma once
// MINIMAL SEAM: one side's HUD panel as the fighter reaches it. The battle HUD replaces this
// header; until then it keeps what it was last told.
#include "engine/core/GameObject.h"

class BattleInfo : public engine::Behaviour {
    ENGINE_COMPONENT(BattleInfo)
    // HP over max HP in [0, 1]; `endFlag` with a ratio of 0 ends the battle.
    virtual void UpdateHP(float ratio, bool endFlag) {
        hpRatio = ratio;
        hpEndFlag = endFlag;
        ++hpUpdates;
    }
    virtual void UpdateMP(float mp) {
        this->mp = mp;
        ++mpUpdates;
    }
    float hpRatio = 1.f;
    bool hpEndFlag = false;
    int hpUpdates = 0;
    float mp = 0.f;
    int mpUpdates = 0;
};
