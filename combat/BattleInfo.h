#pragma once
// MINIMAL SEAM: one side's HUD panel as the fighter and the battle menu reach it. The battle HUD
// replaces this header; until then it keeps what it was last told and raises the end of the
// battle when a bound panel's HP ratio reaches 0.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class BaseCharacter;

class BattleInfo : public engine::Behaviour {
    ENGINE_COMPONENT(BattleInfo)
    // HP over max HP in [0, 1]; `endFlag` with a ratio of 0 ends the battle.
    virtual void UpdateHP(float ratio, bool endFlag);
    virtual void UpdateMP(float mp) {
        this->mp = mp;
        ++mpUpdates;
    }
    // The hit counter of `fighter` grew to `count` (at the hit's world position).
    virtual void UpdateTotalHit(BaseCharacter* /*fighter*/, int count, engine::Vector3 /*position*/) {
        totalHit = count;
        ++totalHitUpdates;
    }
    // The counter's text only (hits of a cut-scene).
    virtual void UpdateTextTotalHit(BaseCharacter* /*fighter*/, int count) {
        totalHit = count;
        ++textTotalHitUpdates;
    }
    int totalHit = 0;
    int totalHitUpdates = 0;
    int textTotalHitUpdates = 0;
    // Binds the panel to its fighter; with isChangeMP a fighter other than a boss starts with a
    // sixth of its energy.
    void UpdateUI(BaseCharacter* fighter, bool isChangeMP);
    float hpRatio = 1.f;
    bool hpEndFlag = false;
    bool hasEndEvent = false;
    int hpUpdates = 0;
    float mp = 0.f;
    int mpUpdates = 0;
};
