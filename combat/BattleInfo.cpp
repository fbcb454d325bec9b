#include "combat/BattleInfo.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleMenu.h"

void BattleInfo::UpdateHP(float ratio, bool endFlag) {
    hpRatio = ratio;
    hpEndFlag = endFlag;
    ++hpUpdates;
    if (ratio <= 0.f && endFlag && hasEndEvent) BattleMenu::EventUpdateEndBattle.Invoke();
}

void BattleInfo::UpdateUI(BaseCharacter* fighter, bool isChangeMP) {
    hasEndEvent = true;
    if (!fighter) return;
    if (isChangeMP && !fighter->IsBoss()) fighter->SetMP(fighter->maxMP() * 0.16666667f);
    hpRatio = fighter->maxHP() > 0 ? static_cast<float>(fighter->HP()) / static_cast<float>(fighter->maxHP()) : 0.f;
}
