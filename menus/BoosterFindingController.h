#pragma once
// MINIMAL SEAM: a row of tournament booster slots as the opponent search drives it (the player's
// row and the opponent's). The tournament booster choice replaces this header.
#include "engine/core/GameObject.h"

class BoosterFindingController : public engine::Behaviour {
    ENGINE_COMPONENT(BoosterFindingController)
    // The player's row: slots set up and taking input.
    virtual void InitListItem() {}
    // The opponent's row: searching art, then its own picks.
    virtual void ShowSearch() {}
    virtual void RunAutoSelectBooster() {}
    // The countdown ended.
    virtual void HideSettingObject() {}
    virtual void LockButtonInController() {}
};
