#pragma once
// A singleton-component accessor over the game's advert service. It has no members and nothing
// uses it; GameAds::I() is the accessor the game calls.
#include "foundation/SingletonComponent.h"
#include "services/GameAds.h"

class GameAdsManager : public KivFramework::SingletonComponent<GameAds> {
    ENGINE_COMPONENT(GameAdsManager)
};
