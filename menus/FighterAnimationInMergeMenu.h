#pragma once
// MINIMAL SEAM: the 3D fighter showcase behind the hub's hero cards, as the shared values, the
// start-up, the opponent search and the reward list reach it. The showcase replaces this header.
#include "state/FighterShowcase.h"

class FighterAnimationInMergeMenu : public FighterShowcase {
    ENGINE_COMPONENT(FighterAnimationInMergeMenu)
    void SetLightAnimation(float intensity) override { lightIntensity = intensity; }
    float lightIntensity = 1.f;
    // The opponent's slot shows the match's opponent.
    virtual void ShowEnemyBossAnimation() {}
    // The fused hero goes to its idle pose.
    virtual void PlayAnimationIdleCharacterMerge() {}
    // The opponent's slot shows a rewarded fighter / is hidden.
    virtual void ShowRewardEventNoel(int /*fighterId*/) {}
    virtual void HideEnemyBoss() {}
};
