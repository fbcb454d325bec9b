#pragma once
// One pair of the remote "hero_trial": how many times the trial of a merge card is offered.
struct HeroTrialData {
    int indexFighterMerge = 0;
    int amountShowTrial = 0;

    bool operator==(const HeroTrialData&) const = default;
};
