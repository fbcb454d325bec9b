/*
 * Looks clips up through a list of name hashes that runs parallel to the clip list, so entry i of
 * one belongs to entry i of the other. Build fills that list and has to run again whenever the
 * clips change, because the exact lookups read only the hashes, while the case-blind search walks
 * the clips themselves. The loader reads the fields, then builds, and hands out a controller only
 * when both steps succeed.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

const FieldTable<AnimatorController>& AnimatorController::Fields() {
    static const FieldTable<AnimatorController> t{F("clips", &AnimatorController::clips)};
    return t;
}

// On failure the hashes gathered so far stay, so the clips before the bad one can still be found.
bool AnimatorController::Build(std::string* why) {
    hashes_.clear();
    hashes_.reserve(clips.size());
    for (auto& clip : clips) {
        if (!clip.Validate(why)) return false;
        const int h = StringToHash(clip.name);
        // Compared by hash, not by text: two different names that collide are refused too, so one
        // hash never stands for two clips.
        if (std::find(hashes_.begin(), hashes_.end(), h) != hashes_.end()) {
            if (why) *why = "clip '" + clip.name + "' is listed twice";
            return false;
        }
        hashes_.push_back(h);
    }
    return true;
}

const AnimationClip* AnimatorController::Find(std::string_view clipName) const {
    if (clipName.empty()) return nullptr;
    return FindByHash(StringToHash(clipName));
}

const AnimationClip* AnimatorController::FindByHash(int hash) const {
    // Both bounds are needed because the clip list is public and may have changed size since
    // Build.
    for (size_t i = 0; i < hashes_.size() && i < clips.size(); ++i)
        if (hashes_[i] == hash) return &clips[i];
    return nullptr;
}

const AnimationClip* AnimatorController::FindIgnoreCase(std::string_view clipName) const {
    for (const auto& clip : clips)
        if (EqualsIgnoreCase(clip.name, clipName)) return &clip;
    return nullptr;
}

void AnimatorController::RegisterLoader() {
    Resources::RegisterLoader("AnimatorController",
                              [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
                                  auto c = std::make_unique<AnimatorController>();
                                  ReadErrors errs;
                                  FromJson(j, *c, &errs);
                                  std::string why = errs.empty() ? std::string() : errs.First();
                                  if (why.empty() && c->Build(&why)) return c;
                                  Resources::LogBadField(path, why);
                                  return nullptr;
                              });
}

}  // namespace engine
