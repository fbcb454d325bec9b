#pragma once
// An intro cut-scene before a fight ("CutSceneIntro/<name>"): its timeline, whether it shows the
// player only (a boss's own intro), the intro camera's sky while the screen is grey, and the
// objects its activation tracks switch.
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "engine/timeline/TimelineAsset.h"

#include <string>
#include <vector>

class IntroSceneData : public engine::ScriptableObject {
public:
    engine::TimelineAsset timeline;
    bool isIntroForBoss = false;
    engine::Color colorSkyWhenGrey{0.82f, 0.82f, 0.86f, 1.f};
    // Scene pieces the timeline shows and hides (activation tracks bind to them by name).
    std::vector<std::string> props;

    static const engine::FieldTable<IntroSceneData>& Fields();
    // The longest intro a battle waits for.
    static constexpr double kMaxSeconds = 60.0;
    // False with the reason when the intro cannot be played: a bad timeline, one longer than
    // kMaxSeconds, or a track bound to nothing the intro holds.
    bool Validate(std::string* why);

    static constexpr const char* kRoot = "CutSceneIntro/";
    static constexpr const char* kNormal = "CutSceneIntroNormal";
    // Binding keys of the two fighters' timeline animators.
    static constexpr const char* kBindingP1 = "AnimatorP1";
    static constexpr const char* kBindingP2 = "AnimatorP2";
    static constexpr const char* kBindingCamera = "IntroCamera";
};
