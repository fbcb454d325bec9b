#pragma once
// A singleton-component accessor over the game's purchase manager. It has no members and nothing
// uses it.
#include "foundation/SingletonComponent.h"
#include "services/GameIAP.h"

class GameIAPManager : public KivFramework::SingletonComponent<GameIAP> {
    ENGINE_COMPONENT(GameIAPManager)
};
