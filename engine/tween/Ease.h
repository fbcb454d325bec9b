#pragma once
// Easing curves for tweens. The numbering is fixed so tween presets can store an ease as an
// integer: Unset 0, Linear 1, then In, Out and InOut of each family.
#include <limits>
#include <string_view>

namespace engine {

enum class Ease : int {
    Unset = 0,  // the tween layer's default ease (OutQuad unless configured)
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// "Use the curve's own default" for the Back overshoot and the Elastic amplitude.
inline constexpr float kEaseDefaultParam = std::numeric_limits<float>::quiet_NaN();

// Eased value of t in [0, 1] (t is clamped; 0 gives 0 and 1 gives 1 exactly).
// `param` is the Back overshoot (1.70158) or the Elastic amplitude (1); `period` is the Elastic
// period (0: 0.3, or 0.45 for InOutElastic). Unset evaluates the current default ease.
float EaseEvaluate(Ease ease, float t, float param = kEaseDefaultParam, float period = 0.f);

// The ease named like the enum member ("OutQuad"; case is ignored). An unknown name is Linear and
// logs one warning.
Ease ParseEase(std::string_view name);
// The ease stored as an integer; out of range is Linear with one warning.
Ease EaseFromInt(int value);
std::string_view EaseName(Ease ease);

// The ease a new tween gets when none is set (Unset restores OutQuad).
void SetDefaultEase(Ease ease);
Ease DefaultEase();

}  // namespace engine
