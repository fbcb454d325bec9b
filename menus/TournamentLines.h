#pragma once
// The two images of one bracket line of the stage tournament; the child may be absent.
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class TournamentLines {
public:
    engine::Ref<engine::Image> LineParent;
    engine::Ref<engine::Image> LineChild;
};
