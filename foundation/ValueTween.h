#pragma once
// A tween preset set up on templates and in the global info: end values, timing, ease and loops.
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
template <>
struct EnumTraits<Ease> {
    static bool IsValid(long long v) { return v >= 0 && v <= static_cast<long long>(Ease::InOutBounce); }
};
template <>
struct EnumTraits<LoopType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};
}  // namespace engine

struct ValueTween {
    engine::Vector3 V3End{0.f};
    engine::Vector2 V2End{0.f};
    int IntEnd = 0;
    float FloatEnd = 0.f;
    float Duration = 0.f;
    engine::Ease ease = engine::Ease::Unset;
    float Delay = 0.f;
    bool IsSpeedBased = false;
    bool IsRelative = false;
    bool IsLoop = false;
    engine::LoopType loopType = engine::LoopType::Restart;
    int TimePlay = 1;

    static const engine::FieldTable<ValueTween>& Fields();

    // The loop count the preset asks for: endless when looping, else TimePlay.
    int Loops() const { return IsLoop ? -1 : TimePlay; }
    // Applies ease, delay, speed-based, relative and loops to `t` and returns it.
    engine::Tween Apply(engine::Tween t) const;
};
