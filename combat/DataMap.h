#pragma once
// One visual variant of a stage: its root object, and whether it takes a colour from the stage's
// materials (and the cut-scene tints).
#include "engine/core/GameObject.h"

struct DataMap {
    engine::Ref<engine::GameObject> mapObject;
    bool hasRandomColor = false;
};
