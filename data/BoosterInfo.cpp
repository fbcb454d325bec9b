#include "data/BoosterInfo.h"

#include "state/GameManager.h"

SpriteHandle BoosterInfo::GetSpriteBooster() const {
    if (GameManager::IsChina() && spriteIconBooster_China.IsSet()) return spriteIconBooster_China;
    return sptiteIconBooster_English;
}
