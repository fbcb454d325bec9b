#pragma once
// MINIMAL SEAM: the in-battle menu as the app's resume handler reaches it. The battle menu replaces
// this header.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

class BattleMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BattleMenu)
    // Seconds of live fighting in the current battle.
    float MatchTime = 0.f;
    // Coming back to the app during a battle after `timeApplicationPause` seconds away; the second
    // value is the absence from which the interrupt advert is due.
    virtual void ActionWhenBackGame(float /*timeApplicationPause*/, float /*timeStepApplicationPause*/) {}
    // Darkens (true) or lights (false) the stage around the fighter's body during an ultimate.
    static inline engine::Event<bool, engine::Transform*> EventUpdateBlackSceen;
};
