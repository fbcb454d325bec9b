#pragma once
// The clip lengths of a punch skill's hit animations, read from the owner's animator once per
// list. A clip the animator lacks lasts no time rather than forever.
#include "data/AnimationHitData.h"

#include <cstddef>
#include <vector>

namespace KivFramework {
class KivBaseAnimator;
}

class HitAnimationLengths {
public:
    // Reads the lengths unless they were read for a list of this size already.
    void Fill(const std::vector<AnimationHitData>& assets, const KivFramework::KivBaseAnimator* animator);
    float At(std::size_t index) const;

private:
    std::vector<float> lengths_;
};
