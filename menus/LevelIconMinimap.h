#pragma once
// A boss icon of the mini-map for the story levels up to levelShowIcon (set on the template).
#include "data/AssetHandle.h"

struct LevelIconMinimap {
    int levelShowIcon = 5;
    SpriteHandle spriteIcon;
};
