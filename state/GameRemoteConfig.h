#pragma once
// MINIMAL SEAM: the members of the game's remote configuration that the saved record reads. The
// remote configuration (keys, saved copy, getters, schedules) replaces this header and its source.
#include "engine/core/GameObject.h"

class GameRemoteConfig : public engine::Behaviour {
    ENGINE_COMPONENT(GameRemoteConfig)
    // The next boss level at or after the next story level.
    int indexLevelInsertBoss = 0;
    // Whether a story level is a boss level.
    bool IsLevelBoss(int storyLevel) const {
        (void)storyLevel;
        return false;
    }
};

// The find-or-create accessor under which callers reach the remote configuration.
class GameRemoteConfigSingleton {
public:
    static GameRemoteConfig* I();
};
