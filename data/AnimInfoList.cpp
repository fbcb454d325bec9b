/*
 * Wraps loaded steps in one shared, read-only list.
 */
#include "data/AnimInfoList.h"

#include <utility>

AnimInfoList::AnimInfoList(std::vector<AnimInfo> steps) {
    // With no steps the pointer stays null, and all() falls back to None().
    if (!steps.empty()) steps_ = std::make_shared<const std::vector<AnimInfo>>(std::move(steps));
}

const std::vector<AnimInfo>& AnimInfoList::None() {
    static const std::vector<AnimInfo> none;
    return none;
}
