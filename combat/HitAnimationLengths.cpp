/*
 * Caches clip durations by asset index, so a skill can compare its clock with them every frame
 * without asking the animator again.
 */
#include "combat/HitAnimationLengths.h"

#include "foundation/KivBaseAnimator.h"

#include <algorithm>

void HitAnimationLengths::Fill(const std::vector<AnimationHitData>& assets,
                               const KivFramework::KivBaseAnimator* animator) {
    if (lengths_.size() == assets.size()) return;
    lengths_.assign(assets.size(), 0.f);
    for (std::size_t i = 0; i < assets.size(); ++i)
        lengths_[i] = animator ? animator->GetAnimDuration(assets[i].animeName) : 0.f;
}

// A negative length or an index past the list reads as zero.
float HitAnimationLengths::At(std::size_t index) const {
    return index < lengths_.size() ? std::max(lengths_[index], 0.f) : 0.f;
}
